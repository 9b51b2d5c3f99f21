/*
 * Checks a waiting overlay whose spinner turns at a steady rate and which takes the taps while it
 * is open. The fixture builds the sound player, the effects and the tips on one scene and finds
 * the overlay by its path; the tests open it, run frames and read the spinner's rotation.
 */
#include "game/services/ui_wait.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "game/data/public.h"
#include "game/services/game_context.h"
#include "game/services/tips_view.h"

namespace mervalo {
namespace {

class UIWaitTest : public ::testing::Test {
 protected:
  UIWaitTest() {
    buildSoundManager(scene.root(), pub, GameContext{});
    buildEffects(scene.root());
    buildTips(scene.root());
    wait = scene.find("Canvas/UIWait")->getComponent<UIWait>();
  }
  void run(double seconds, int fps) {
    // Rounded, so a product just under a whole number loses no frame: 2.5 s at 30 fps is 75
    // frames.
    for (int i = 0, n = static_cast<int>(std::lround(seconds * fps)); i < n; ++i)
      scene.update(1.0f / static_cast<float>(fps));
  }
  // The spinner's clockwise turn in degrees, 0 to 360.
  float clockwiseTurn() const {
    // Clockwise is negative in the scene, hence the minus: a rotation of -420 gives 60. fmod keeps
    // the sign, so a negative remainder is lifted by 360.
    const float r = std::fmod(-wait->loading->rotation(), 360.0f);
    return r < 0 ? r + 360 : r;
  }

  Public pub;  // the run's state, before the scene whose components refer to it
  Scene scene;
  UIWait* wait = nullptr;
};

TEST_F(UIWaitTest, SpinnerTurnsClockwiseBySixtyDegreesPerSecondAtAnyFrameRate) {
  struct Case {
    double seconds;
    float turn;
  };
  const Case cases[] = {{0.5, 30}, {2.5, 150}, {7, 60}};  // 7 s is 420 degrees: one turn and 60
  for (const auto& c : cases) {
    for (int fps : {30, 144}) {
      SCOPED_TRACE(::testing::Message() << c.seconds << " s at " << fps << " fps");
      // Opening sets the rotation back to zero, so the cases do not add up.
      wait->open();
      run(c.seconds, fps);
      EXPECT_NEAR(clockwiseTurn(), c.turn, 0.05f);
      EXPECT_LT(wait->loading->rotation(), 0.0f) << "clockwise is negative";
      wait->close();
    }
  }
}

TEST_F(UIWaitTest, OpenResetsTheSpinnerAndComesToTheFrontCloseHidesAndStops) {
  wait->open();
  run(1, 60);
  wait->close();
  EXPECT_FALSE(wait->node().activeSelf());
  wait->open();
  EXPECT_TRUE(wait->node().activeSelf());
  EXPECT_EQ(wait->loading->rotation(), 0.0f);
  EXPECT_EQ(wait->node().siblingIndex(), scene.root().childCount() - 1) << "drawn over the dialog host";
  EXPECT_EQ(scene.hitTest({60, 60}), &wait->node()) << "taps are held off while it spins";
}

}  // namespace
}  // namespace mervalo
