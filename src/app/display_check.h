// A windowed start where no display can show the window: SDL would pick a driver that never opens one and
// the game would hang without a word, so it says so at once instead.
#pragma once

#include "app/options.h"

namespace mervalo {

// The same words as scripts/run prints.
inline constexpr const char* kNoDisplayMessage =
    "No display found: the game needs a window. Run it headless with a script instead, e.g.\n"
    "  build/release/mervalo --headless --data-dir \"$(mktemp -d)\" --script tests/scenarios/boot.txt\n";

using EnvLookup = char* (*)(const char* name);  // std::getenv, or a test's table

// True for a windowed start with no X11 or Wayland display named and no SDL video driver chosen by hand
// (offscreen, dummy, kmsdrm, ...).
bool displayMissing(const AppOptions& options, EnvLookup env);

}  // namespace mervalo
