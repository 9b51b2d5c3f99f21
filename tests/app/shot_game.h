// The headless game at half the canvas in one country, for tests that keep pictures: with
// MERVALO_SCREENSHOT_DIR set (scripts/make-screenshots does) the pictures stay there for the README.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

#include "app/game_app.h"
#include "runtime/game_script_target.h"
#include "app/headless_game.h"

namespace mervalo::testing {

inline constexpr int kShotWidth = 540, kShotHeight = 960;  // one canvas unit is half a pixel
inline constexpr float kShotScale = 0.5f;

struct ShotCountry {
  const char* code;  // as the host reports it
  const char* key;
};
inline void PrintTo(const ShotCountry& country, std::ostream* out) { *out << country.key; }

class ShotGame : public ::testing::TestWithParam<ShotCountry> {
 protected:
  explicit ShotGame(std::uint64_t seed = 1) : seed_(seed) {}
  void SetUp() override {
    dataDir = freshDataDir();
    AppOptions options = headlessOptions(dataDir, seed_);
    options.country = GetParam().code;
    options.width = kShotWidth;
    options.height = kShotHeight;
    app = startHeadlessGame(options);
    ASSERT_TRUE(app);
    target = std::make_unique<GameScriptTarget>(*app);
    const char* keep = std::getenv("MERVALO_SCREENSHOT_DIR");
    shots = keep && *keep ? std::filesystem::path(keep) : dataDir;
    std::filesystem::create_directories(shots);
  }
  void TearDown() override {
    target.reset();
    app.reset();
    std::filesystem::remove_all(dataDir);
  }

  std::filesystem::path dataDir, shots;
  std::unique_ptr<GameApp> app;
  std::unique_ptr<GameScriptTarget> target;

 private:
  std::uint64_t seed_;
};

}  // namespace mervalo::testing
