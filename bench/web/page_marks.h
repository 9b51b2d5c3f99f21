// What the web benchmark reads from a page: the mark of its first drawn frame, the same one the game's page
// sets (src/web/main.cpp), timed from navigation by the browser itself.
#pragma once

#include <emscripten.h>

namespace bareweb {

inline void markFirstFrame() { EM_ASM(performance.mark('first-frame')); }

}  // namespace bareweb
