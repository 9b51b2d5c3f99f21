// The real game, headless, on the shipped assets, with its saves in a fresh folder of the test's own.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "app/game_app.h"
#include "runtime/game_script_target.h"

namespace mervalo::testing {

// A folder named after the running test and this process, emptied now: two test runs on one machine (two
// checkouts, or CI beside a developer) must not share a save.
inline std::filesystem::path freshDataDir() {
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  const auto dir = std::filesystem::path(::testing::TempDir()) /
                   ("mervalo-" + std::to_string(::getpid()) + "-" + std::string(test->test_suite_name()) +
                    "-" + test->name());
  std::filesystem::remove_all(dir);
  return dir;
}

// What a test game starts with; a test changes what its case is about.
inline AppOptions headlessOptions(const std::filesystem::path& dataDir, std::uint64_t seed,
                                  const std::string& date = "2026-12-23") {
  AppOptions options;
  options.headless = true;
  options.dataDir = dataDir.string();
  options.assetsDir = MERVALO_SOURCE_DIR "/assets";
  options.date = date;
  options.seed = seed;
  options.seedGiven = true;
  options.country = "LANG_US";  // not the machine's LANG: the texts stay English wherever tests run
  return options;
}

inline std::unique_ptr<GameApp> startHeadlessGame(const AppOptions& options) {
  std::string error;
  auto app = GameApp::create(options, error);
  EXPECT_TRUE(app) << error;
  return app;
}

inline std::unique_ptr<GameApp> startHeadlessGame(const std::filesystem::path& dataDir, std::uint64_t seed,
                                                  const std::string& date = "2026-12-23") {
  return startHeadlessGame(headlessOptions(dataDir, seed, date));
}

// A fixture with the game started and a scripted-mode target on it; the saves are removed afterwards.
class HeadlessGameTest : public ::testing::Test {
 protected:
  explicit HeadlessGameTest(std::uint64_t seed = 1) : seed_(seed) {}
  void SetUp() override {
    dataDir = freshDataDir();
    app = startHeadlessGame(dataDir, seed_);
    ASSERT_TRUE(app);
    target = std::make_unique<GameScriptTarget>(*app);
  }
  void TearDown() override {
    target.reset();
    app.reset();
    std::filesystem::remove_all(dataDir);
  }

  std::filesystem::path dataDir;
  std::unique_ptr<GameApp> app;
  std::unique_ptr<GameScriptTarget> target;

 private:
  std::uint64_t seed_;
};

}  // namespace mervalo::testing
