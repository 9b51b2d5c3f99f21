// The loading screen's consent gate: the second of its two closes lets the player in only with consent.
#include <gtest/gtest.h>

#include "../root/game_scene_fixture.h"
#include "engine/scene/image.h"
#include "game/shell/loading.h"
#include "game/text/textlink.h"

namespace mervalo {
namespace {

constexpr const char* kPrivacy = "https://docs.example/privacy";
constexpr const char* kTerms = "https://docs.example/terms";

// Boots the game with a quit that is only counted. The tests reach the gate in two runs: one
// second for the first close, then kSecondClose - 1 for the second, which makes 10.1 s in all.
class ConsentGate : public testing::GameSceneTest {
 protected:
  GameContext context() {
    GameContext c = GameSceneTest::context();
    c.quitApplication = [this] { ++quits; };
    return c;
  }
  Main& start() { return *(main = &bootOn(scene, context())); }
  // The bridge (no host here) gives its half of the close on the first frame; the loading sequence gives
  // the other 10 s in.
  static constexpr float kSecondClose = 10.1f;

  // Null once the loading screen has gone. The next two helpers then answer false, while
  // checkbox() may be called only as long as the screen is up.
  Loading* loading() const { return main->loading(); }
  bool questionShown() const { return loading() && loading()->policyView->activeInHierarchy(); }
  bool checkboxShown() const { return loading() && loading()->privacySelectBut->node().activeInHierarchy(); }
  std::string checkbox() const { return loading()->privacySelectBut->texture; }

  int quits = 0;
};

TEST_F(ConsentGate, OnlyTheSecondCloseRunsTheGateAndATickedBoxLetsThePlayerInASecondLater) {
  start();
  run(1);
  ASSERT_NE(loading(), nullptr);
  EXPECT_EQ(loading()->LoadEndCount, 1) << "the bridge's half";
  EXPECT_FALSE(prefs.hasKey("loadingPolicyShow"));
  run(kSecondClose - 1);
  ASSERT_NE(loading(), nullptr) << "still up for a second after the gate";
  EXPECT_EQ(prefs.getInt("loadingPolicyShow"), 1);
  EXPECT_FALSE(questionShown());
  // The screen stays one second after the gate passes, so it is gone at 11.2 s.
  run(1.1);
  EXPECT_EQ(loading(), nullptr);
  EXPECT_TRUE(main->menuScreen()->activeInHierarchy());
  EXPECT_TRUE(logged("Point: _loading_finish"));
  EXPECT_EQ(quits, 0);
}

struct AnswerCase {
  const char* name;
  int taps;     // on the checkbox, before loading ends
  bool answer;  // yes or no to the question, when it comes
  bool asked;
};
// GoogleTest prints a parameter through this function; without it a failure would show the
// struct's raw bytes.
void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.name; }

class ConsentAnswer : public ConsentGate, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(ConsentAnswer, AnUntickedBoxAsksAndTheAnswerDecides) {
  const AnswerCase& c = GetParam();
  start();
  run(1);
  // The box starts ticked and each tap flips it: one tap leaves it off, two bring it back on.
  for (int k = 0; k < c.taps; ++k) loading()->agreeBut();
  EXPECT_EQ(checkbox(), c.taps % 2 ? "art/ui/icon_check_off.png" : "art/ui/icon_check_on.png");
  run(kSecondClose - 1);
  EXPECT_EQ(questionShown(), c.asked);
  // A ticked box passes the gate without a question, so the consent is already stored and there is
  // nothing to answer.
  if (!c.asked) {
    EXPECT_EQ(prefs.getInt("loadingPolicyShow"), 1);
    return;
  }
  EXPECT_FALSE(prefs.hasKey("loadingPolicyShow")) << "nothing stored before the answer";
  loading()->policyViewBut(c.answer);
  run(0.1);
  EXPECT_EQ(quits, c.answer ? 0 : 1);
  EXPECT_EQ(prefs.hasKey("loadingPolicyShow"), c.answer) << "a refusal is asked again next time";
  // After a yes the screen is gone within 0.1 s, without the extra second a ticked box takes.
  // After a no it stays up.
  EXPECT_EQ(loading() == nullptr, c.answer) << "yes enters at once";
}

// The names become part of the test names, so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Answers, ConsentAnswer,
                         ::testing::Values(AnswerCase{"UntickedYes", 1, true, true},
                                           AnswerCase{"UntickedNo", 1, false, true},
                                           AnswerCase{"UntickedAndTickedAgain", 2, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConsentGate, AStoredConsentHidesTheCheckboxAndTheGatePasses) {
  prefs.setInt("loadingPolicyShow", 1);
  start();
  run(1);
  EXPECT_FALSE(checkboxShown());
  // Called directly, past the hidden checkbox. The agreement must stay true, since a flip here
  // would make the gate ask again.
  loading()->agreeBut();  // not there to tap
  EXPECT_TRUE(state().loadingPolicyAgree);
  run(kSecondClose + 1.1);
  EXPECT_EQ(loading(), nullptr);
}

// The pair is a language key and whether the privacy address comes before the terms address in
// that language.
class ConsentLine : public ConsentGate, public ::testing::WithParamInterface<std::pair<const char*, bool>> {};

TEST_P(ConsentLine, CarriesBothAddressesInTheLanguagesOrder) {
  const auto [key, privacyFirst] = GetParam();
  // Stored before the start, so that the line is already built in this language when it is read.
  prefs.setString("Language", key);
  start();
  run(0.1);
  const std::string line = loading()->privacyLabel->text();
  const auto privacy = line.find(kPrivacy), terms = line.find(kTerms);
  ASSERT_NE(privacy, std::string::npos) << line;
  ASSERT_NE(terms, std::string::npos) << line;
  // Compares positions in the text. Both have to be found first, because npos is the largest value
  // and would pass for a late position.
  EXPECT_EQ(privacy < terms, privacyFirst) << line;
}

INSTANTIATE_TEST_SUITE_P(Keys, ConsentLine,
                         ::testing::Values(std::pair{"America", true}, std::pair{"Qatar", false},
                                           std::pair{"Russia", true}),
                         [](const auto& info) { return std::string(info.param.first); });

}  // namespace
}  // namespace mervalo
