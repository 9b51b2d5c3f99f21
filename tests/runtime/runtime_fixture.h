// The runtime as any shell builds it, here on fakes the test holds: tiny layouts from memory, a store in
// memory, an HTTP client the test answers and, when a case needs one, a host that records its calls. No
// platform library is linked, so whatever the runtime needs of a platform comes through these.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../game/bridge/bridge_fixture.h"
#include "../game/economy/fake_http_client.h"
#include "../game/services/memory_resources.h"
#include "engine/services/log_sink.h"
#include "engine/services/prefs_store.h"
#include "runtime/kept_log.h"
#include "runtime/runtime.h"
#include "runtime/script_shell.h"

namespace mervalo::testing {

class RuntimeTest : public ::testing::Test, public ScriptShell {
 protected:
  static constexpr float kFrame = 1.0f / 60;
  // The loading sequence and the loading screen's close: the menu is up after this long.
  static constexpr float kBootSeconds = 11.5f;
  static constexpr std::int64_t kHour = 60 * 60 * 1000;

  RuntimeTest() { fillTinyGameData(resources); }

  RuntimeServices services() {
    RuntimeServices s;
    s.prefs = &prefs;
    s.resources = &resources;
    s.log = &kept;
    s.http = &http;
    s.host = host;
    s.seed = 7;
    s.today = {2026, 12, 23};
    s.addresses.timeServer = timeServer;
    return s;
  }
  Runtime& start() {
    std::string error;
    game = Runtime::create(services(), error);
    EXPECT_TRUE(game) << error;
    return *game;
  }
  // Frames of game time, as a shell steps them.
  void run(double seconds) {
    for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5); i < n; ++i) game->step(kFrame);
  }

  // The scripted mode's view of this test as a shell: no picture, no network to wait for.
  Runtime& runtime() override { return *game; }
  KeptLog& log() override { return kept; }
  std::string writeShot(const std::filesystem::path&) override { return "this shell shows no picture"; }

  MemoryResources resources;
  MemoryPrefsStore prefs;
  KeptLog kept;
  FakeHttpClient http;
  std::string timeServer;
  FakeHost fakeHost;            // declared before the runtime: its bridge points at it until the end
  HostChannel* host = nullptr;  // none unless a case sets &fakeHost
  std::unique_ptr<Runtime> game;
};

}  // namespace mervalo::testing
