/*
 * Checks the progress bar and the sounds of play. updateProgress sets the stars at once, while a
 * rising bar gets its width by a tween, so star checks come straight after the call and width
 * checks after some frames. Where sounds are counted, the record is emptied after startFlat, so
 * that the counts cover only what the steps cause.
 */
#include <gtest/gtest.h>

#include "game_layer_fixture.h"

namespace mervalo {
namespace {

using testing::BoardScreen;

struct StarStep {
  float share;
  int lit;     // stars lit afterwards
  int sounds;  // "Star" sounds so far
};

struct StarCase {
  const char* name;
  std::vector<StarStep> steps;
};
// Test names print the case name, not the bytes of the struct.
inline void PrintTo(const StarCase& c, std::ostream* os) { *os << c.name; }

class UIGameGressStars : public BoardScreen, public ::testing::WithParamInterface<StarCase> {};

TEST_P(UIGameGressStars, Stars_LightAtTheirSharesWithOneSoundEach) {
  startFlat(9, 3);
  UIGameGress& gress = *layer->src_UIGameGress;
  audio.take();
  for (const StarStep& step : GetParam().steps) {
    gress.updateProgress(step.share);
    EXPECT_EQ(gress.litStars(), step.lit) << step.share;
    EXPECT_EQ(audio.count("sound/star.ogg"), step.sounds) << step.share;
    // Longer than the fill's tween of about 0.1 s, so the width has settled.
    run(0.12f);
    EXPECT_FLOAT_EQ(gress.GressIndex->size().x, UIGameGress::kFullWidth * std::max(step.share, 0.0f))
        << step.share;
    EXPECT_EQ(gress.GressIndex->size().y, UIGameGress::kHeight);
  }
}

// Sounds add up over a case's steps: in the last one a full share plays 3, zero puts the stars out
// without a sound, and 0.3 lights the first again for a total of 4.
INSTANTIATE_TEST_SUITE_P(
    Shares, UIGameGressStars,
    ::testing::Values(StarCase{"JustBelowThirtyPercent", {{0.29f, 0, 0}}},
                      StarCase{"ThirtyPercentLightsTheFirst", {{0.3f, 1, 1}}},
                      StarCase{"SixtyPercentAddsOnlyTheSecond", {{0.5f, 1, 1}, {0.6f, 2, 2}}},
                      StarCase{"FullLightsAllThree", {{1.0f, 3, 3}}},
                      StarCase{"LowerShareKeepsLitStars", {{0.7f, 2, 2}, {0.4f, 2, 2}}},
                      StarCase{"ZeroPutsAllOut", {{1.0f, 3, 3}, {0.0f, 0, 3}, {0.3f, 1, 4}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BoardScreen, Stars_ZeroEmptiesTheBarAtOnce) {
  startFlat(9, 3);
  UIGameGress& gress = *layer->src_UIGameGress;
  gress.updateProgress(0.8f);
  run(0.05f);  // halfway through the fill's tween
  gress.updateProgress(0);
  EXPECT_EQ(gress.GressIndex->size().x, 0);
  run(0.2f);
  EXPECT_EQ(gress.GressIndex->size().x, 0) << "the killed tween does not come back";
}

TEST_F(BoardScreen, Sounds_PressTripleAndWinPlayTheirClips) {
  startFlat(3, 1);
  audio.take();
  for (int k = 0; k < 3; ++k) tapPicture(0);
  EXPECT_EQ(audio.count("sound/click.ogg"), 3);
  EXPECT_EQ(audio.count("sound/remove.ogg"), 1);
  // Three tiles are the whole board, so one triple takes the share to full and lights the three
  // stars together.
  EXPECT_EQ(audio.count("sound/star.ogg"), 3);
  run(0.35f);
  EXPECT_EQ(audio.count("sound/win.ogg"), 1);
}

}  // namespace
}  // namespace mervalo
