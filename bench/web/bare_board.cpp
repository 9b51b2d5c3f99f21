// Bare page B: an SDL2 program that draws, every frame, the SDL calls of one full board frame of the game
// (dumped by dump_board: the same textures, the same triangles, clips and blend modes), and nothing else.
// What the game's board frame is measured against.
#include <SDL.h>
#include <emscripten.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "frame_dump.h"
#include "page_marks.h"
#include "png_file.h"

namespace {

// One instance serves the whole run: main fills it before the loop starts, and frame() gets it
// back through the loop's void pointer.
struct Page {
  SDL_Renderer* renderer = nullptr;
  bareweb::FrameDump dump;
  // Keyed by the dump's texture ids. dump_board numbers them from 1, which leaves 0 free to mean
  // an untextured draw.
  std::map<int, SDL_Texture*> textures;
  // Scratch space for one geometry call, kept here so that its capacity carries over from call to
  // call and frame to frame.
  std::vector<SDL_Vertex> vertices;
  bool marked = false;
};

// Issues the calls strictly in recorded order, because colour, blend mode and clip are renderer
// state that later clears, fills and triangles depend on.
void replay(Page& page) {
  SDL_Renderer* r = page.renderer;
  for (const bareweb::DumpCall& c : page.dump.calls) {
    // Built for each call but used just by Fill and Clip; for other kinds the four values are not
    // a rectangle.
    const SDL_Rect rect{c.value[0], c.value[1], c.value[2], c.value[3]};
    switch (c.kind) {
      case bareweb::DumpCall::Color:
        SDL_SetRenderDrawColor(r, static_cast<Uint8>(c.value[0]), static_cast<Uint8>(c.value[1]),
                               static_cast<Uint8>(c.value[2]), static_cast<Uint8>(c.value[3]));
        break;
      case bareweb::DumpCall::Blend:
        SDL_SetRenderDrawBlendMode(r, static_cast<SDL_BlendMode>(c.value[0]));
        break;
      case bareweb::DumpCall::Clear:
        SDL_RenderClear(r);
        break;
      case bareweb::DumpCall::Fill:
        SDL_RenderFillRect(r, &rect);
        break;
      case bareweb::DumpCall::Clip:
        // The dump stores a null clip as 0, 0, -1, -1, so a negative width turns clipping off
        // again.
        SDL_RenderSetClipRect(r, rect.w < 0 ? nullptr : &rect);
        break;
      case bareweb::DumpCall::Geometry: {
        page.vertices.clear();
        for (const bareweb::DumpVertex& v : c.vertices)
          page.vertices.push_back({{v.x, v.y}, {v.r, v.g, v.b, v.a}, {v.u, v.v}});
        SDL_Texture* texture = c.texture ? page.textures[c.texture] : nullptr;
        // No index list is needed: dump_board already expanded indexed calls, so each three
        // vertices in a row form a triangle.
        SDL_RenderGeometry(r, texture, page.vertices.data(), static_cast<int>(page.vertices.size()), nullptr,
                           0);
        break;
      }
    }
  }
}

void frame(void* data) {
  Page& page = *static_cast<Page*>(data);
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
  }
  replay(page);
  SDL_RenderPresent(page.renderer);
  // Marked after the present and once per page, so the mark covers the first frame's full replay.
  if (!page.marked) bareweb::markFirstFrame();
  page.marked = true;
}

}  // namespace

int main() {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "bare: %s\n", SDL_GetError());
    return 1;
  }
  // Static because the main loop keeps using this address after main's own flow has ended.
  static Page page;
  std::string error;
  if (!bareweb::readFrameDump("/board", page.dump, error)) {
    std::fprintf(stderr, "bare: %s\n", error.c_str());
    return 1;
  }
  // The game's window (src/platform/sdl/sdl_window.cpp): 540x960 CSS pixels, drawn with WebGL.
  SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 540, 960,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  page.renderer =
      window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC) : nullptr;
  if (!page.renderer) {
    std::fprintf(stderr, "bare: no renderer: %s\n", SDL_GetError());
    return 1;
  }
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(page.renderer, &w, &h);
  // A differing size is reported but not fatal; the recorded coordinates are then replayed
  // unscaled.
  if (w != page.dump.outputWidth || h != page.dump.outputHeight)
    std::fprintf(stderr, "bare: the output is %dx%d, the dump was drawn at %dx%d\n", w, h,
                 page.dump.outputWidth, page.dump.outputHeight);
  for (const bareweb::DumpTexture& t : page.dump.textures) {
    const bareweb::Rgba png = bareweb::readPng("/board/" + t.file);
    SDL_Texture* texture = SDL_CreateTexture(page.renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                             png.width, png.height);
    if (!texture || png.width != t.width || png.height != t.height) {
      std::fprintf(stderr, "bare: texture %s not made\n", t.file.c_str());
      return 1;
    }
    SDL_UpdateTexture(texture, nullptr, png.pixels.data(), png.width * 4);
    // Blend and scale modes belong to the texture and are not among the recorded calls, so they
    // are set once here.
    SDL_SetTextureBlendMode(texture, static_cast<SDL_BlendMode>(t.blend));
    SDL_SetTextureScaleMode(texture, static_cast<SDL_ScaleMode>(t.scale));
    page.textures[t.id] = texture;
  }
  // A rate of 0 follows the browser's animation frames, and the final 1 means this call does not
  // return.
  emscripten_set_main_loop_arg(frame, &page, 0, 1);
  return 0;
}
