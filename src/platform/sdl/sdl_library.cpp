/*
 * Forwards SDL's error text and shutdown, keeping SDL.h out of callers.
 */
#include "platform/sdl/sdl_library.h"

#include <SDL.h>

namespace mervalo {

std::string sdlLastError() { return SDL_GetError(); }

void sdlShutdown() { SDL_Quit(); }

}  // namespace mervalo
