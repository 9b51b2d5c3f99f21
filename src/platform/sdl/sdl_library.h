// SDL's process-wide state, for callers above the platform that do not include SDL themselves.
#pragma once

#include <string>

namespace mervalo {

// The text of SDL's most recent error.
std::string sdlLastError();
// Shuts SDL down; call once at exit, after every window, renderer and audio device is gone.
void sdlShutdown();

}  // namespace mervalo
