// Bare page A: an SDL2 program that opens the canvas as the game's page does and draws one full-screen
// picture decoded from a PNG with libpng. What the game's loading screen is measured against.
#include <SDL.h>
#include <emscripten.h>

#include <cstdio>

#include "page_marks.h"
#include "png_file.h"

namespace {

struct Page {
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* picture = nullptr;
  bool marked = false;
};

void frame(void* data) {
  Page& page = *static_cast<Page*>(data);
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
  }
  SDL_RenderClear(page.renderer);
  SDL_RenderCopy(page.renderer, page.picture, nullptr, nullptr);
  SDL_RenderPresent(page.renderer);
  if (!page.marked) bareweb::markFirstFrame();
  page.marked = true;
}

}  // namespace

int main() {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "bare: %s\n", SDL_GetError());
    return 1;
  }
  // The game's window (src/platform/sdl/sdl_window.cpp): 540x960 CSS pixels, drawn with WebGL.
  SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 540, 960,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  static Page page;
  page.renderer =
      window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC) : nullptr;
  const bareweb::Rgba png = bareweb::readPng("/bg_main.png");
  if (!page.renderer || png.width == 0) {
    std::fprintf(stderr, "bare: no renderer or no picture\n");
    return 1;
  }
  page.picture = SDL_CreateTexture(page.renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, png.width,
                                   png.height);
  SDL_UpdateTexture(page.picture, nullptr, png.pixels.data(), png.width * 4);
  emscripten_set_main_loop_arg(frame, &page, 0, 1);
  return 0;
}
