// The runtime on fakes alone: what a shell must hand it, and the frame, input and host paths every shell
// drives it through.
#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <string_view>

#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "game/data/public.h"
#include "runtime/game_script_target.h"
#include "runtime/host_call_recorder.h"
#include "runtime/script_runner.h"
#include "runtime_fixture.h"

namespace mervalo {
namespace {

using testing::RuntimeTest;

TEST_F(RuntimeTest, CreateRefusesServicesThatCannotMakeAGame) {
  struct Case {
    const char* name;
    bool resources, prefs;
    const char* says;
  };
  const Case cases[] = {
      {"no assets", false, true, "assets"},
      {"no store", true, false, "preference store"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RuntimeServices s = services();
    if (!c.resources) s.resources = nullptr;
    if (!c.prefs) s.prefs = nullptr;
    std::string error;
    EXPECT_FALSE(Runtime::create(s, error));
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
}

// A store whose record another program holds locked at start: not read yet, and every write counted.
class LockedAtStartStore final : public MemoryPrefsStore {
 public:
  bool ready() const override { return free; }
  void retry() override { ++retries; }
  void setInt(std::string_view key, int value) override {
    if (!free) ++writesBeforeRead;
    MemoryPrefsStore::setInt(key, value);
  }
  void setString(std::string_view key, std::string_view value) override {
    if (!free) ++writesBeforeRead;
    MemoryPrefsStore::setString(key, value);
  }
  void setMany(std::span<const PrefEntry> entries) override {
    if (!free) ++writesBeforeRead;
    MemoryPrefsStore::setMany(entries);
  }
  bool free = false;
  int retries = 0;
  int writesBeforeRead = 0;
};

// Nothing of the game runs before the record is read, so no first value is written over the player's saves;
// the store is given its retry every frame, paused or not.
TEST_F(RuntimeTest, NothingRunsBeforeTheStoredRecordIsReadAndTheStoreIsRetriedEveryFrame) {
  LockedAtStartStore locked;
  locked.MemoryPrefsStore::setInt("Gold", 77);
  locked.MemoryPrefsStore::setString("isSound", "False");
  RuntimeServices s = services();
  s.prefs = &locked;
  std::string error;
  game = Runtime::create(s, error);
  ASSERT_TRUE(game) << error;
  run(2);
  game->pause();
  run(1);
  game->resume();
  EXPECT_EQ(locked.retries, 180);
  EXPECT_EQ(locked.writesBeforeRead, 0);
  EXPECT_EQ(game->time(), 0) << "game time waits for the record";

  locked.free = true;
  run(kBootSeconds);
  EXPECT_EQ(locked.writesBeforeRead, 0);
  EXPECT_EQ(locked.getInt("Gold"), 77);
  EXPECT_EQ(locked.getString("isSound"), "False");
  EXPECT_EQ(game->state().localStorage.Gold, 77);
  EXPECT_FALSE(game->state().isSound);
  game.reset();
}

TEST_F(RuntimeTest, BootsToTheMenuOnFakesAndBackThereEndsTheGame) {
  Runtime& runtime = start();
  run(kBootSeconds);
  EXPECT_NEAR(runtime.time(), kBootSeconds, 1e-3);
  const Node* play = runtime.scene().find("Canvas/UIMain/UI/btn_play");
  ASSERT_TRUE(play);
  EXPECT_TRUE(play->activeInHierarchy());
  EXPECT_EQ(runtime.levelSelectPage(), -1);
  EXPECT_FALSE(runtime.turnPage(1)) << "no level select shows";
  EXPECT_FALSE(runtime.back()) << "nothing to go back from on the main menu";
}

// The host's callbacks wait in the channel and reach the bridge between frames, once it has started; what
// came before that is logged and dropped. Every call the game makes is kept for `host-calls`.
TEST_F(RuntimeTest, HostCallbacksReachTheStartedBridgeAndCallsAreKept) {
  host = &fakeHost;
  Runtime& runtime = start();
  fakeHost.inbox.post({"OnAppsFlyerReturnStatus", "1"});
  runtime.step(kFrame);
  const auto lines = kept.take();
  EXPECT_NE(std::find(lines.begin(), lines.end(),
                      "Host callback OnAppsFlyerReturnStatus came before the bridge started; dropped"),
            lines.end());
  ASSERT_TRUE(runtime.hostCalls());
  const nlohmann::json calls = runtime.hostCalls()->takeCalls();
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls[0]["method"], "getCountry");
  fakeHost.inbox.post({"OnAppsFlyerReturnStatus", "1"});
  runtime.step(kFrame);
  EXPECT_TRUE(runtime.state().isWangzhuan) << "the status reached the bridge";
}

// The scripted mode needs nothing of a desktop: on a shell with no picture and no network it plays, and a
// shot says why it cannot be taken.
TEST_F(RuntimeTest, TheScriptedModeRunsOnAnyShell) {
  start();
  GameScriptTarget target(*this);
  int line = 0;
  const auto send = [&](const std::string& text) { return runScriptLine(target, text, ++line); };
  EXPECT_EQ(send("wait 12")->json["t"], 12);
  const auto state = send("state");
  ASSERT_TRUE(state && !state->failed);
  EXPECT_EQ(state->json["scene"], "Main");
  const auto shot = send("shot " + (std::filesystem::path(::testing::TempDir()) / "never.png").string());
  ASSERT_TRUE(shot);
  EXPECT_TRUE(shot->failed);
  EXPECT_EQ(shot->json["error"], "this shell shows no picture");
}

}  // namespace
}  // namespace mervalo
