// The loading screen's pieces stacked top to bottom, none drawn over another: the logo, the bar, the
// spinner (or the panel that replaces it) and the consent band with its line.
#include <gtest/gtest.h>

#include <string>

#include "../root/game_scene_fixture.h"
#include "engine/scene/image.h"
#include "game/shell/loading.h"

namespace mervalo {
namespace {

class LoadingLayout : public testing::GameSceneTest {};

TEST_F(LoadingLayout, EachPieceHasItsOwnRows) {
  Main& main = bootOn(scene, context());
  run(0.5);
  ASSERT_NE(main.loading(), nullptr);
  const auto rect = [&](const std::string& name) {
    const Node* node = scene.find("Canvas/Loading/" + name);
    EXPECT_NE(node, nullptr) << name;
    return node ? node->worldRect() : Rect{};
  };
  // The spinner turns inside its square: its picture is a ring of spokes, so the square is what it sweeps.
  // The panel takes the spinner's place when the host asks for it, so each is checked against the others.
  for (const char* middle : {"sprRotate", "ProcessTime"}) {
    const std::string stack[] = {"Title", "Bar", middle, "ConsentBand"};
    for (std::size_t k = 0; k + 1 < std::size(stack); ++k) {
      const Rect above = rect(stack[k]), below = rect(stack[k + 1]);
      EXPECT_LE(above.y + above.h, below.y) << stack[k] << " reaches into " << stack[k + 1];
    }
  }
  const Rect screen = rect("BG");
  const Rect band = rect("ConsentBand");
  EXPECT_LE(band.y + band.h, screen.y + screen.h);
}

}  // namespace
}  // namespace mervalo
