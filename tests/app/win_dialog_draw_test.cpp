// The win dialog's panel hides the board under it: those pixels are not drawn at all, and the frame comes
// out the same to the pixel as when everything is drawn.
#include <gtest/gtest.h>

#include "app/game_app.h"
#include "app/headless_game.h"
#include "engine/scene/image.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "game/board/game_layer.h"
#include "game/services/dialog.h"
#include "game/services/particle_manager.h"
#include "game/services/tips.h"
#include "game/shell/main.h"
#include "platform/picture/png_file.h"
#include "runtime/game_script_target.h"

namespace mervalo {
namespace {

std::size_t vertices(const DrawList& list) {
  std::size_t n = 0;
  for (const auto& c : list.commands) n += c.vertices.size();
  return n;
}

class WinDialogDraw : public testing::HeadlessGameTest {};

TEST_F(WinDialogDraw, ThePanelHidesTheBoardUnderItWithoutChangingAPixel) {
  target->wait(12);
  Main& main = app->main();
  main.menuScreen()->setActive(false);
  main.boardScreen()->setActive(true);
  main.gameLayer()->init(0);
  Tips& tips = *app->scene().find("Canvas/Tips")->getComponent<Tips>();
  tips.TipsResult->show();
  target->wait(4);  // past the interstitial
  app->scene().find("Canvas/ParticleManager")->getComponent<ParticleManager>()->clear();
  Image& panel = *app->scene().find("Canvas/Tips/TipsResult/Panel")->getComponent<Image>();
  ASSERT_TRUE(panel.opaqueCentre);

  DrawList hidden, whole;
  app->scene().buildDrawList(hidden);
  app->runtime().draw();
  const PixelImage drawn = app->screenshot();
  panel.opaqueCentre = false;
  app->scene().buildDrawList(whole);
  app->runtime().draw();
  const PixelImage everything = app->screenshot();

  EXPECT_LT(vertices(hidden), vertices(whole)) << "the tiles under the panel are left out";
  ASSERT_EQ(drawn.rgba.size(), everything.rgba.size());
  std::size_t differ = 0;
  for (std::size_t i = 0; i < drawn.rgba.size(); ++i) differ += drawn.rgba[i] != everything.rgba[i];
  EXPECT_EQ(differ, 0u);
}

TEST_F(WinDialogDraw, ThePanelsCentrePieceHasNoSeeThroughPixel) {
  // What lets the panel hide what is under it: the art's centre piece, inside its slice lines.
  target->wait(12);
  const Node* node = app->scene().find("Canvas/Tips/TipsResult/Panel");
  ASSERT_TRUE(node);
  const Image& panel = *node->getComponent<Image>();
  const auto picture = readPng(MERVALO_SOURCE_DIR "/assets/" + panel.texture);
  ASSERT_TRUE(picture);
  const SliceBorder& b = panel.border;
  int seeThrough = 0;
  for (int y = static_cast<int>(b.top); y < picture->height - static_cast<int>(b.bottom); ++y)
    for (int x = static_cast<int>(b.left); x < picture->width - static_cast<int>(b.right); ++x)
      seeThrough += picture->rgba[(static_cast<std::size_t>(y) * picture->width + x) * 4 + 3] != 255;
  EXPECT_EQ(seeThrough, 0);
}

}  // namespace
}  // namespace mervalo
