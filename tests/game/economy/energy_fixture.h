// The root object with Main, TimeClient and SpiritManager, and the top bar, as the game scene has them, with
// the player record loaded from a store the test fills. The loading sequence is left out.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "../root/game_scene_fixture.h"
#include "engine/scene/label.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/services/log_sink.h"
#include "engine/services/prefs_store.h"
#include "fake_http_client.h"
#include "game/bridge/cross_android_object.h"
#include "game/data/player_record.h"
#include "game/data/public.h"
#include "game/data/read_json.h"
#include "game/economy/http_server.h"
#include "game/economy/main_bg.h"
#include "game/economy/main_bg_view.h"
#include "game/economy/spirit_manager.h"
#include "game/economy/tips_no_spirit.h"
#include "game/menus/tips_text.h"
#include "game/services/sound_manager.h"
#include "game/services/tips.h"
#include "game/services/tips_view.h"
#include "game/shell/loading.h"
#include "game/shell/loading_view.h"
#include "game/shell/main.h"

namespace mervalo::testing {

inline constexpr const char* kTimeServer = "http://127.0.0.1:8123";
inline constexpr const char* kTimeURL = "http://127.0.0.1:8123/get_locale_time?timeZone=GMT%2B0";
inline constexpr std::int64_t kNow = 1'700'000'000'000;  // the server's time in the first reply
inline constexpr std::int64_t kSecond = 1000;
inline constexpr std::int64_t kMinute = 60 * kSecond;
inline constexpr std::int64_t kHour = 60 * kMinute;
inline constexpr std::int64_t kDay = 24 * kHour;

class EnergyFixture : public ::testing::Test {
 protected:
  ~EnergyFixture() override { scene.reset(); }

  // A run starting with `spirit` units stored and, when given, the stamp "LocalTime" and the latest server
  // time the record has seen. The top bar has started (and sent its time request) when this returns.
  void boot(int spirit, std::optional<std::int64_t> stamp, std::optional<std::int64_t> seen = std::nullopt) {
    scene.reset();
    prefs.deleteAll();
    http.clear();
    log.take();
    state = std::make_unique<Public>();  // each run its own, after the scene that referred to the last
    state->bind(&prefs, nullptr, &log);
    prefs.setInt("Spirit", spirit);
    if (stamp) prefs.setString("LocalTime", std::to_string(*stamp));
    if (seen) prefs.setString("ServerTimeSeen", std::to_string(*seen));
    state->record().load();

    scene = std::make_unique<Scene>();
    GameContext context;
    context.prefs = &prefs;
    context.log = &log;
    context.http = &http;
    context.timeServer = kTimeServer;
    Node& root = scene->root();
    Public& pub = *state;
    sound = &root.addComponent<SoundManager>(pub, nullptr);
    main = &root.addComponent<Main>(context, pub, loader, *sound);
    main->setEnabled(false);  // no loading sequence: the record is already loaded
    server = &root.addComponent<TimeClient>(&http, kTimeServer, log);
    spirits = &root.addComponent<SpiritManager>(pub, log, *server);
    bar = &buildMainBG(root, log, pub, *sound, *spirits, *main, *main);
    Node& host = buildTips(root);
    bridge = &root.addComponent<CrossAndroidObject>(pub, *main, nullptr, NullLog::instance(), false);
    TipsNoSpirit& noSpirit = buildTipsNoSpirit(host, pub, *bridge, main->catalog(), *bar,
                                               {*main, *main, *main}, [this] { return main->gameLayer(); });
    Tips& tips = *host.getComponent<Tips>();
    tips.TipsNoSpirit = &noSpirit;
    TipsText& toast = attachTipsText(buildTipsText(root), pub, &main->catalog());
    Loading& loading = buildLoading(root, pub, *bridge, main->catalog(), *main, {});
    main->attach({*bridge, *bar, tips, toast, loading, {}, {}});
    loading.node().destroy();  // past start-up: the loading screen has closed
    frame();
  }

  void frame(float dt = 1.0f / 60) { scene->update(dt); }
  // Whole seconds in one-second frames: the tick runs once per frame.
  void seconds(int n) {
    for (int i = 0; i < n; ++i) frame(1.0f);
  }

  int spirit() const { return state->localStorage.Spirit; }
  int storedSpirit() const { return prefs.getInt("Spirit", -1); }
  std::string stamp() const { return prefs.getString("LocalTime", "none"); }
  std::string seen() const { return prefs.getString("ServerTimeSeen", "none"); }
  // The countdown as the player sees it: "" while hidden.
  std::string countdown() const {
    const Label* label = bar->lab_spiritTime;
    return label->node().activeInHierarchy() ? label->text() : "";
  }
  std::function<void()> takeWaitingForSpirit() { return testing::takeWaitingForSpirit(*scene); }
  std::string countLabel() const { return bar->lab_spiritCount->text(); }
  bool logged(const std::string& line) const {
    for (const auto& l : log.lines())
      if (l == line) return true;
    return false;
  }

  MemoryPrefsStore prefs;
  MemoryLog log;
  FakeHttpClient http;
  std::unique_ptr<Public> state;  // the run's state and loader, before the scene that refers to them
  ReadJSON loader;
  std::unique_ptr<Scene> scene;
  Main* main = nullptr;
  TimeClient* server = nullptr;
  SoundManager* sound = nullptr;
  CrossAndroidObject* bridge = nullptr;
  SpiritManager* spirits = nullptr;
  MainBG* bar = nullptr;
};

}  // namespace mervalo::testing
