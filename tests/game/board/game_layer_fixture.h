// The board screen inside the whole game scene, booted on layouts from memory and driven frame by frame.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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
#include "game/root/game_scene.h"
#include "game/services/memory_resources.h"
#include "game/shell/main.h"

namespace mervalo::testing {

// Plays nothing; remembers which clip files were played, in order.
class ClipRecorder final : public AudioOut {
 public:
  ClipId loadClip(std::string_view path) override {
    paths_.emplace_back(path);
    return static_cast<ClipId>(paths_.size());
  }
  void play(int, ClipId clip, bool loop) override {
    if (!loop && clip > 0) played_.push_back(paths_[static_cast<std::size_t>(clip - 1)]);
  }
  void stop(int) override {}
  bool isPlaying(int) const override { return false; }

  std::vector<std::string> take() { return std::exchange(played_, {}); }
  int count(const std::string& path) const {
    return static_cast<int>(std::count(played_.begin(), played_.end(), path));
  }

 private:
  std::vector<std::string> paths_;
  std::vector<std::string> played_;
};

class BoardScreen : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60;

  // Three tiles of one picture in every file; tests put their own layouts in place after start-up.
  BoardScreen() { fillTinyGameData(resources); }

  void SetUp() override {
    GameContext context;
    context.prefs = &prefs;
    context.log = &log;
    context.resources = &resources;
    context.random = &random;
    context.audio = &audio;
    context.today = {2026, 12, 23};
    main = &buildGameScene(scene, context);
    run(11.5f);  // start-up done and the loading screen gone
    ASSERT_NE(main->gameLayer(), nullptr);
    layer = main->gameLayer();
    log.take();
    audio.take();
  }

  // Public outlives the test; it must not keep pointing at this test's store.
  void TearDown() override { Public::Instance().reset(); }

  void run(float seconds) {
    for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5f); i < n; ++i) scene.update(kFrame);
  }

  // Starts level index `level` with `layout` in its place, as the menus do.
  void start(int level, const LevelInfoRoot& layout) {
    Public::Instance().LevelInfo.at(static_cast<std::size_t>(level)) = layout;
    main->ShowScene(SceneType::Game, level);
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
  bool logged(const std::string& line) const {
    return std::count(log.lines().begin(), log.lines().end(), line) > 0;
  }
  int countLogged(const std::string& line) const {
    return static_cast<int>(std::count(log.lines().begin(), log.lines().end(), line));
  }

  MemoryResources resources;
  MemoryPrefsStore prefs;
  MemoryLog log;
  ClipRecorder audio;
  Random random{11};
  Scene scene;
  Main* main = nullptr;
  GameLayer* layer = nullptr;
  std::vector<int> pictures;
};

}  // namespace mervalo::testing
