// While the win dialog animates (its confetti falling, the interstitial over it), every frame is drawn from
// textures already made: the renderer makes none but for a label whose text changes.
#include <gtest/gtest.h>

#include <cstdint>

#include "app/game_app.h"
#include "app/headless_game.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "game/board/game_layer.h"
#include "game/services/dialog.h"
#include "game/services/particle_manager.h"
#include "game/services/tips.h"
#include "game/shell/main.h"
#include "platform/sdl/sdl_renderer.h"
#include "runtime/game_script_target.h"

namespace mervalo {
namespace {

constexpr float kDt = 1.0f / 60;

class AnimationTextures : public testing::HeadlessGameTest {
 protected:
  void SetUp() override {
    HeadlessGameTest::SetUp();
    target->wait(12);  // start-up done, the main menu showing
    // The board behind, energy untouched: no countdown label ticks on the top bar.
    Main& main = app->main();
    main.menuScreen()->setActive(false);
    main.boardScreen()->setActive(true);
    main.gameLayer()->init(0);
    tips().hideAll();
    frames(5);
  }
  Tips& tips() { return *app->scene().find("Canvas/Tips")->getComponent<Tips>(); }
  void playConfetti() {
    app->scene().find("Canvas/ParticleManager")->getComponent<ParticleManager>()->play();
  }
  // Frames as a window shows them: each one stepped and drawn. What the renderer made meanwhile.
  std::uint64_t frames(int count) {
    const std::uint64_t before = app->renderer().texturesMade();
    for (int i = 0; i < count; ++i) {
      app->runtime().step(kDt);
      app->runtime().draw();
    }
    return app->renderer().texturesMade() - before;
  }
};

TEST_F(AnimationTextures, WinDialogsConfettiMakesNoTexture) {
  tips().TipsResult->show();
  frames(200);  // past the interstitial
  playConfetti();
  frames(3);  // the pieces' first tints
  EXPECT_EQ(frames(150), 0u);
}

TEST_F(AnimationTextures, InterstitialOverTheWinDialogMakesOnlyItsCountdownsTexts) {
  tips().TipsResult->show();
  frames(10);  // its pictures and texts made, the steady tints copied
  // "Closes in 3" becomes 2, then 1: each time a line of text and its copy in the label's colour, nothing
  // more, where a texture a frame would be 160.
  EXPECT_LE(frames(160), 2u * 2u);
}

}  // namespace
}  // namespace mervalo
