// A windowed start where no display can show the window: SDL would pick a driver that never opens one and
// the game would hang without a word, so it says so at once instead.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "app/options.h"

namespace mervalo {

using EnvLookup = char* (*)(const char* name);  // std::getenv, or a test's table

// True for a windowed start with no X11 or Wayland display named and no SDL video driver chosen by hand
// (offscreen, dummy, kmsdrm, ...).
bool displayMissing(const AppOptions& options, EnvLookup env);

// Where this program's boot scenario may lie, first choice first: installed beside its assets (a path
// relative to the program's folder), then in the sources it was built from.
std::vector<std::filesystem::path> bootScenarios(const std::filesystem::path& programDir);

// What a windowed start with no display says: an example of a headless run with the program as it was
// called and the first of `scenarios` that exists (shown from `cwd` when it lies below it and the program
// was called by a path from there, else by its whole path), on a fresh data folder so the run leaves the
// player's saved game alone.
std::string noDisplayMessage(std::string_view program, const std::vector<std::filesystem::path>& scenarios,
                             const std::filesystem::path& cwd);

}  // namespace mervalo
