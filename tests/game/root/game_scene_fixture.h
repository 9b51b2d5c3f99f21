// The whole game scene as the root builds it, on tiny layouts from memory, with every service a fake the
// test holds, driven frame by frame on game time, with or without a host, and restartable over the same
// store. Game-level tests derive from it.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "../bridge/bridge_fixture.h"
#include "../economy/fake_http_client.h"
#include "../services/memory_resources.h"
#include "engine/scene/label.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/services/audio_out.h"
#include "engine/services/host_channel.h"
#include "engine/services/log_sink.h"
#include "engine/services/prefs_store.h"
#include "engine/services/random.h"
#include "game/bridge/cross_android_object.h"
#include "game/data/public.h"
#include "game/economy/tips_no_spirit.h"
#include "game/root/game_root.h"
#include "game/services/tips.h"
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

// Whether the dialog Canvas/Tips/<name> shows.
inline bool dialogShowing(const Scene& scene, const std::string& name) {
  const Node* node = scene.find("Canvas/Tips/" + name);
  return node && node->activeInHierarchy();
}

// The action the out-of-energy dialog holds while it shows, taken out of it; empty when it is hidden.
inline std::function<void()> takeWaitingForSpirit(Scene& scene) {
  if (!dialogShowing(scene, "TipsNoSpirit")) return {};
  return std::exchange(scene.find("Canvas/Tips/TipsNoSpirit")->getComponent<TipsNoSpirit>()->tipsCallback,
                       {});
}

class GameSceneTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60;
  // The loading sequence's six steps and the loading screen's close: the menu is up after this long.
  static constexpr float kBootSeconds = 11.5f;
  // The host's start-up checks end at 15 s; after that the loading screen has closed.
  static constexpr float kHostBootSeconds = 16;

  explicit GameSceneTest(std::uint64_t seed = 7) : random(seed) { fillTinyGameData(resources); }

  // The services as the app hands them to the root. No time server unless `timeServer` is set.
  GameContext context() {
    GameContext c;
    c.prefs = &prefs;
    c.log = &log;
    c.resources = &resources;
    c.random = &random;
    c.audio = &audio;
    c.http = &http;
    c.timeServer = timeServer;
    c.host = host;
    c.shaper = shaper;
    c.privacyUrl = privacyUrl;
    c.termsUrl = termsUrl;
    c.today = today;
    return c;
  }
  Main& boot() { return *(main = &bootOn(live(), context())); }
  // A run of the game on `on` with these services; its root is kept until the test ends.
  Main& bootOn(Scene& on, const GameContext& with) {
    roots_.push_back(std::make_unique<GameRoot>(on, with));
    return roots_.back()->main();
  }
  // The per-run state of the run going on, and its bridge once started.
  Public& state() {
    EXPECT_FALSE(roots_.empty()) << "no run has started";
    return roots_.back()->state();
  }
  const Public& state() const { return roots_.back()->state(); }
  CrossAndroidObject* bridge() const { return roots_.empty() ? nullptr : roots_.back()->bridge(); }
  // Booted, with the loading screen gone and the main menu up.
  Main& bootToMenu() {
    boot();
    run(kBootSeconds);
    return *main;
  }
  // Booted against `fakeHost`, past its start-up checks, with the menu up.
  Main& bootWithHost() {
    host = &fakeHost;
    boot();
    run(kHostBootSeconds);
    return *main;
  }
  // The next run of the game: a new scene over the same store, booted as before. The old one is left as it
  // was, never updated again.
  Main& restart() {
    next_ = std::make_unique<Scene>();
    fakeHost.calls.clear();
    boot();
    run(host ? kHostBootSeconds : kBootSeconds);
    return *main;
  }
  // The scene of the run going on: the first, or the last restart's.
  Scene& live() { return next_ ? *next_ : scene; }
  const Scene& live() const { return next_ ? *next_ : scene; }

  // Frames of game time; the host's callbacks reach the bridge between frames, as in the app.
  void run(double seconds) {
    for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5); i < n; ++i) {
      if (host) {
        for (const HostMessage& message : host->takeMessages())
          if (auto* started = bridge()) started->receive(message);
      }
      live().update(kFrame);
    }
  }
  // A finger on the node's centre, as a player taps it.
  void tap(const Node& node) { tapAt(node.worldRect().center()); }
  void tapAt(Vec2 at) {
    live().pointerDown(at);
    live().pointerUp(at);
  }
  // The mask where no dialog covers it, near the bottom-left corner.
  void tapMask() {
    const Rect r = tips().Mask->worldRect();
    tapAt({r.x + 20, r.y + r.h - 20});
  }
  Tips& tips() { return *main->tips(); }
  bool logged(const std::string& line) const { return countLogged(line) > 0; }
  int countLogged(const std::string& line) const {
    return static_cast<int>(std::count(log.lines().begin(), log.lines().end(), line));
  }
  const std::string& labelText(const char* path) { return live().find(path)->getComponent<Label>()->text(); }
  std::function<void()> takeWaitingForSpirit() { return testing::takeWaitingForSpirit(live()); }
  bool dialogShowing(const char* name) const { return testing::dialogShowing(live(), name); }

  MemoryResources resources;
  MemoryPrefsStore prefs;
  MemoryLog log;
  Random random;
  ClipRecorder audio;
  FakeHttpClient http;
  std::string timeServer;
  // Declared before the scenes, so it outlives them: the bridge on a scene points at it until the end.
  FakeHost fakeHost;
  HostChannel* host = nullptr;  // none: the desktop editor, where every video succeeds at once
  const ArabicShaper* shaper = nullptr;
  std::string privacyUrl = "https://docs.example/privacy";
  std::string termsUrl = "https://docs.example/terms";
  CalendarDate today{2026, 12, 23};
  // Every run's root, before the scenes built over them so that it outlives them.
  std::vector<std::unique_ptr<GameRoot>> roots_;
  Scene scene;
  Main* main = nullptr;

 private:
  std::unique_ptr<Scene> next_;
};

}  // namespace mervalo::testing
