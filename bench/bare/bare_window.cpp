// The bare program beside the game's start-up and memory figures: SDL2 and libpng, nothing else. It opens
// a window of the phone canvas (or, with --headless, a software renderer on a picture in memory, as the
// game's --headless does), decodes one full-screen PNG straight into a texture, draws it and presents the
// frame, --frames times (default once), and exits.
//   bare_window [--headless] [--frames N] PICTURE.png
#include <SDL.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kWidth = 1080, kHeight = 1920;

SDL_Texture* loadPicture(SDL_Renderer* renderer, const char* path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path)) return nullptr;
  image.format = PNG_FORMAT_BGRA;  // ARGB8888 in memory on a little-endian machine
  SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                           static_cast<int>(image.width), static_cast<int>(image.height));
  void* pixels = nullptr;
  int pitch = 0;
  if (!texture || SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) {
    png_image_free(&image);
    return nullptr;
  }
  const bool read = png_image_finish_read(&image, nullptr, pixels, pitch, nullptr) != 0;
  SDL_UnlockTexture(texture);
  if (!read) return nullptr;
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  return texture;
}

}  // namespace

int main(int argc, char** argv) {
  bool headless = false;
  int frames = 1;
  const char* picture = nullptr;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--headless") == 0)
      headless = true;
    else if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc)
      frames = std::atoi(argv[++i]);
    else
      picture = argv[i];
  }
  if (!picture || frames < 1) {
    std::fprintf(stderr, "usage: bare_window [--headless] [--frames N] PICTURE.png\n");
    return 2;
  }
  SDL_Window* window = nullptr;
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  if (headless) {
    surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  } else {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");  // as the game's window: drawn in software
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
      std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
      return 1;
    }
    window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth, kHeight, 0);
    renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
  }
  SDL_Texture* texture = renderer ? loadPicture(renderer, picture) : nullptr;
  if (!texture) {
    std::fprintf(stderr, "bare_window: %s: %s\n", picture, SDL_GetError());
    return 1;
  }
  for (int i = 0; i < frames; ++i) {
    if (window) {
      SDL_Event event;
      while (SDL_PollEvent(&event)) {
      }
    }
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
  }
  SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(renderer);
  if (surface) SDL_FreeSurface(surface);
  if (window) SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
