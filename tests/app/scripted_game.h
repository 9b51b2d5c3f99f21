// The game through the scripted mode over a data dir of the test's own, which outlives a stop: a test can
// quit and start again over the same saves, as a player restarts the game.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/game_app.h"
#include "runtime/game_script_target.h"
#include "app/headless_game.h"
#include "runtime/script_runner.h"

namespace mervalo::testing {

class ScriptedGame : public ::testing::Test {
 protected:
  void SetUp() override { dataDir = freshDataDir(); }
  void TearDown() override {
    stop();
    std::filesystem::remove_all(dataDir);
  }

  void start(const AppOptions& options) {
    app = startHeadlessGame(options);
    ASSERT_TRUE(app);
    target = std::make_unique<GameScriptTarget>(*app);
  }
  void stop() {
    target.reset();
    app.reset();
  }

  // One script line; its answer, refused or not.
  std::optional<ScriptAnswer> line(const std::string& text) {
    return runScriptLine(*target, text, ++lineNumber);
  }
  // One script line that must be taken.
  nlohmann::json send(const std::string& text) {
    auto answer = line(text);
    EXPECT_TRUE(answer && !answer->failed) << text << ": " << (answer ? answer->json.dump() : "");
    return answer ? answer->json : nlohmann::json();
  }
  nlohmann::json state() { return send("state"); }

  std::filesystem::path dataDir;
  std::unique_ptr<GameApp> app;
  std::unique_ptr<GameScriptTarget> target;
  int lineNumber = 0;
};

}  // namespace mervalo::testing
