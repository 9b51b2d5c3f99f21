// The real game as the targets that drive it start it: headless, on the shipped assets, with its saves in
// `dataDir`, on a fixed day, seed and country, so one input always plays the same way.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "app/game_app.h"
#include "fuzz_target.h"

namespace mervalo::fuzz {

inline std::unique_ptr<GameApp> startHeadlessGame(const std::filesystem::path& dataDir, std::string date) {
  AppOptions options;
  options.headless = true;
  options.dataDir = dataDir.string();
  options.assetsDir = MERVALO_SOURCE_ASSETS;
  options.date = std::move(date);
  options.seed = 1;
  options.seedGiven = true;
  options.country = "LANG_US";
  std::string error;
  auto app = GameApp::create(options, error);
  MERVALO_FUZZ_CHECK(app != nullptr);
  return app;
}

}  // namespace mervalo::fuzz
