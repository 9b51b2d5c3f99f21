/*
 * Drives the toast panel on a bare scene, with time passing only through scene updates. Each show
 * picks a text by message type and the state's Language, turns the panel on at full opacity and
 * restarts its timer: one second held, half a second of fading, then hidden. The tests sample
 * opacity and visibility along that timeline, and check that a new show cancels what an earlier
 * one had left to run. No text catalog is loaded here, so the expected messages are English for
 * each country tried.
 */
#include "game/menus/tips_text.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/scene/canvas_group.h"
#include "engine/scene/label.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "game/data/public.h"
#include "game/services/tips_view.h"
#include "game/text/tips_texts.h"

namespace mervalo {
namespace {

class TipsTextTest : public ::testing::Test {
 protected:
  float alpha() const { return panel.getComponent<CanvasGroup>()->alpha; }
  bool shown() const { return panel.activeSelf(); }
  const std::string& text() const { return tips.lab_text->text(); }
  // Runs `frames` frames of `dt`.
  void run(int frames, float dt = 1.0f / 60) {
    for (int i = 0; i < frames; ++i) scene.update(dt);
  }

  Public pub;  // the run's state, before the scene whose components refer to it
  Scene scene;
  // Members initialise in declaration order: the panel needs the scene's root, and the component
  // needs both the panel and the state, so these lines can't be reordered.
  Node& panel = buildTipsText(scene.root());
  TipsText& tips = attachTipsText(panel, pub);
};

TEST_F(TipsTextTest, PanelWaitsHiddenWithItsTextAndGroup) {
  EXPECT_FALSE(shown());
  EXPECT_EQ(panel.name(), "TipsText");
  ASSERT_NE(tips.lab_text, nullptr);
  EXPECT_EQ(tips.lab_text->node().name(), "lab_text");
  EXPECT_NE(panel.getComponent<CanvasGroup>(), nullptr);
}

TEST_F(TipsTextTest, FullyVisibleForOneSecondThenFadesOutOverHalfASecond) {
  tips.show("NOAD");
  EXPECT_TRUE(shown());
  EXPECT_EQ(alpha(), 1);
  float last = 1;
  // Frame by frame at 60 per second: 1 s at full opacity, then falling, hidden from 1.5 s on.
  for (int frame = 1; frame <= 100; ++frame) {
    scene.update(1.0f / 60);
    SCOPED_TRACE(frame);
    // Frames 60 and 90 are left unchecked: sums of 1/60 are inexact in floating point, so those
    // frames may fall on either side of 1 s and 1.5 s.
    if (frame <= 59) {
      EXPECT_TRUE(shown());
      EXPECT_EQ(alpha(), 1);
    } else if (frame >= 61 && frame <= 89) {
      EXPECT_TRUE(shown());
      EXPECT_LT(alpha(), last);
      EXPECT_GT(alpha(), 0);
    } else if (frame >= 91) {
      EXPECT_FALSE(shown());
    }
    // Keeps the previous frame's opacity, so the fade has to fall on each frame checked, not just
    // end lower.
    last = alpha();
  }
}

TEST_F(TipsTextTest, FadeIsLinearOnQuarterSeconds) {
  tips.show("SpiritMax");
  const struct {
    float alpha;
    // Quarter seconds are exact in binary, so the steps land right on the boundaries: the fourth,
    // at 1 s, is still opaque; the fifth, at 1.25 s, is halfway through the fade; the sixth, at
    // 1.5 s, is hidden.
    bool shown;
  } steps[] = {{1, true}, {1, true}, {1, true}, {1, true}, {0.5f, true}, {0, false}};
  for (const auto& step : steps) {
    scene.update(0.25f);
    EXPECT_FLOAT_EQ(alpha(), step.alpha);
    EXPECT_EQ(shown(), step.shown);
  }
}

TEST_F(TipsTextTest, TypesPickTheirEnglishTexts) {
  struct Case {
    const char* country;
    const char* type;
    const char* text;
  };
  const Case cases[] = {
      {"America", "NOAD", "The AD failed to play. Please try again later"},
      {"America", "SpiritMax", "Chance has been used up"},
      {"America", "Draw", "You can't withdraw until you reach $50"},
      {"Ghana", "Draw", "You can't withdraw until you reach ₵500"},
      {"Nigeria", "Draw", "You can't withdraw until you reach ₦25000"},
      {"Nigeria", "NOAD", "The AD failed to play. Please try again later"},
      {"Japan", "Draw", "You can't withdraw until you reach 5000円"},  // English until the catalog comes
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.country << " " << c.type);
    // The key is read when the toast is shown, so it must be set before the call. It changes the
    // amount in the withdrawal text, while the failed-ad text is the same for America and Nigeria.
    pub.Language = c.country;
    tips.show(c.type);
    EXPECT_EQ(text(), c.text);
  }
}

TEST_F(TipsTextTest, AnUnknownTypeOrKeyShowsThePreviousTextForItsFullTime) {
  tips.show("SpiritMax");
  // Two seconds at 60 frames each, past the 1.5 s a toast lasts, so the next show starts from a
  // hidden panel.
  run(120);
  ASSERT_FALSE(shown());
  tips.show("Unknown");
  EXPECT_EQ(text(), "Chance has been used up");
  EXPECT_TRUE(shown());
  EXPECT_EQ(alpha(), 1);
  pub.Language = "Atlantis";
  tips.show("NOAD");
  EXPECT_EQ(text(), "Chance has been used up");
  run(4, 0.25f);
  EXPECT_FLOAT_EQ(alpha(), 1);
  run(2, 0.25f);
  EXPECT_FALSE(shown());
}

TEST_F(TipsTextTest, ASecondShowGetsItsOwnFullTime) {
  tips.show("NOAD");
  run(3, 0.25f);  // 0.75 s into the first
  tips.show("SpiritMax");
  EXPECT_EQ(text(), "Chance has been used up");
  run(3, 0.25f);  // 1.5 s after the first show: the first's fade must not touch the second
  EXPECT_TRUE(shown());
  EXPECT_FLOAT_EQ(alpha(), 1);
  run(1, 0.25f);
  EXPECT_FLOAT_EQ(alpha(), 1);
  run(1, 0.25f);
  EXPECT_FLOAT_EQ(alpha(), 0.5f);
  run(1, 0.25f);
  EXPECT_FALSE(shown());
  // A third show after both: nothing left over fades it early.
  tips.show("NOAD");
  run(4, 0.25f);
  EXPECT_TRUE(shown());
  EXPECT_FLOAT_EQ(alpha(), 1);
}

TEST_F(TipsTextTest, ShowDuringTheFadeRestoresFullOpacity) {
  tips.show("NOAD");
  // 1.25 s in, a quarter second into the half-second fade, which gives the 0.5 asserted next.
  run(5, 0.25f);
  ASSERT_FLOAT_EQ(alpha(), 0.5f);
  tips.show("NOAD");
  EXPECT_FLOAT_EQ(alpha(), 1);
  run(4, 0.25f);
  EXPECT_FLOAT_EQ(alpha(), 1);
  run(2, 0.25f);
  EXPECT_FALSE(shown());
}

TEST(TipsTexts, EveryCountryHasAWithdrawalAmount) {
  for (const char* key : {"America", "Japan", "Korea", "Kuwait", "Greece", "Pakistan"}) {
    SCOPED_TRACE(key);
    // Stops the test here if the key has no amount, because the next check dereferences it.
    ASSERT_TRUE(withdrawalAmount(key));
    EXPECT_EQ(*tipsText(TipsMessage::Draw, key),
              "You can't withdraw until you reach " + std::string(*withdrawalAmount(key)));
  }
  EXPECT_FALSE(withdrawalAmount("Atlantis"));
  // This message contains no amount, yet an unknown key still yields no text.
  EXPECT_FALSE(tipsText(TipsMessage::NOAD, "Atlantis"));
}

}  // namespace
}  // namespace mervalo
