// The board screen inside the whole game scene, booted on layouts from memory and driven frame by frame.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "../root/game_scene_fixture.h"
#include "board_fixtures.h"
#include "engine/scene/image.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/services/audio_out.h"
#include "engine/services/log_sink.h"
#include "engine/services/prefs_store.h"
#include "engine/services/random.h"
#include "game/board/cell_mgr.h"
#include "game/board/game_layer.h"
#include "game/board/ui_game.h"
#include "game/board/ui_game_gress.h"
#include "game/data/public.h"

namespace mervalo::testing {

class BoardScreen : public GameSceneTest {
 protected:
  // Three tiles of one picture in every file; tests put their own layouts in place after start-up.
  BoardScreen() : GameSceneTest(11) {}

  void SetUp() override {
    bootToMenu();
    ASSERT_NE(main->gameLayer(), nullptr);
    layer = main->gameLayer();
    log.take();
    audio.take();
  }

  // Starts level index `level` with `layout` in its place, as the menus do.
  void start(int level, const LevelInfoRoot& layout) {
    state().LevelInfo.at(static_cast<std::size_t>(level)) = layout;
    main->showScene(SceneType::Game, level);
    pictures = picturesOf(layer->board());
  }
  // A flat level: every tile can be tapped, so tests pick pictures in the order they like.
  void startFlat(int count, int typeCount, int level = 0) { start(level, flatLayout(count, typeCount)); }

  // Taps the first pickable tile of the deal's picture number `which` through the pointer, like a finger.
  int tapPicture(std::size_t which) {
    const int id = pickableOf(layer->board(), pictures.at(which));
    EXPECT_GE(id, 0) << "no pickable tile of picture " << which;
    if (id >= 0) tap(id);
    return id;
  }
  void tap(int id) {
    CellMgr* cell = layer->cellOf(id);
    ASSERT_NE(cell, nullptr);
    const Vec2 at = cell->node().worldRect().center();
    scene.pointerDown(at);
    scene.pointerUp(at);
  }

  std::vector<int> tray() const { return trayPictures(layer->board()); }
  std::vector<int> picturesNamed(const std::vector<std::size_t>& which) const {
    std::vector<int> result;
    for (std::size_t w : which) result.push_back(pictures.at(w));
    return result;
  }
  GameLayer* layer = nullptr;
  std::vector<int> pictures;
};

}  // namespace mervalo::testing
