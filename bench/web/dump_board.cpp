// Writes the SDL calls of one full board frame of the game, as its renderer makes them, for the bare page B
// to replay: the game runs headless on the shipped assets at the web canvas's output size, plays the
// level asked for to its dealt board, and the calls of the next frame are caught on their way to SDL (the
// program is linked with --wrap for each of them). Each texture drawn is read back into a PNG. It also
// prints where the main menu's play button is, in canvas units.
//   dump_board ASSETS OUT_FOLDER LEVEL [WIDTH HEIGHT]
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/services/prefs_store.h"
#include "frame_dump.h"
#include "platform/files/file_resources.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/text/font_text_rasterizer.h"
#include "platform/text/fribidi_arabic_shaper.h"
#include "png_file.h"
#include "runtime/game_script_target.h"
#include "runtime/kept_log.h"
#include "runtime/runtime.h"
#include "runtime/script_shell.h"

namespace {

using bareweb::DumpCall;

// The frame being caught, and the textures it drew with; off outside that frame.
struct Catch {
  bool on = false;
  SDL_Renderer* renderer = nullptr;  // the game's, seen on its calls
  int uploads = 0;                   // textures made or written during the frame: not replayed
  bareweb::FrameDump dump;
  std::map<SDL_Texture*, int> ids;
};
Catch caught;

void add(SDL_Renderer* r, DumpCall::Kind kind, int a = 0, int b = 0, int c = 0, int d = 0) {
  caught.renderer = r;
  DumpCall call;
  call.kind = kind;
  call.value[0] = a, call.value[1] = b, call.value[2] = c, call.value[3] = d;
  caught.dump.calls.push_back(std::move(call));
}

}  // namespace

extern "C" {
int __real_SDL_SetRenderDrawColor(SDL_Renderer*, Uint8, Uint8, Uint8, Uint8);
int __real_SDL_SetRenderDrawBlendMode(SDL_Renderer*, SDL_BlendMode);
int __real_SDL_RenderClear(SDL_Renderer*);
int __real_SDL_RenderFillRect(SDL_Renderer*, const SDL_Rect*);
int __real_SDL_RenderSetClipRect(SDL_Renderer*, const SDL_Rect*);
int __real_SDL_RenderGeometry(SDL_Renderer*, SDL_Texture*, const SDL_Vertex*, int, const int*, int);

SDL_Texture* __real_SDL_CreateTexture(SDL_Renderer*, Uint32, int, int, int);
int __real_SDL_UpdateTexture(SDL_Texture*, const SDL_Rect*, const void*, int);
int __real_SDL_LockTexture(SDL_Texture*, const SDL_Rect*, void**, int*);

SDL_Texture* __wrap_SDL_CreateTexture(SDL_Renderer* r, Uint32 format, int access, int w, int h) {
  if (caught.on) ++caught.uploads;
  return __real_SDL_CreateTexture(r, format, access, w, h);
}
int __wrap_SDL_UpdateTexture(SDL_Texture* texture, const SDL_Rect* rect, const void* pixels, int pitch) {
  if (caught.on) ++caught.uploads;
  return __real_SDL_UpdateTexture(texture, rect, pixels, pitch);
}
int __wrap_SDL_LockTexture(SDL_Texture* texture, const SDL_Rect* rect, void** pixels, int* pitch) {
  if (caught.on) ++caught.uploads;
  return __real_SDL_LockTexture(texture, rect, pixels, pitch);
}
int __wrap_SDL_SetRenderDrawColor(SDL_Renderer* r, Uint8 red, Uint8 green, Uint8 blue, Uint8 alpha) {
  if (caught.on) add(r, DumpCall::Color, red, green, blue, alpha);
  return __real_SDL_SetRenderDrawColor(r, red, green, blue, alpha);
}
int __wrap_SDL_SetRenderDrawBlendMode(SDL_Renderer* r, SDL_BlendMode mode) {
  if (caught.on) add(r, DumpCall::Blend, mode);
  return __real_SDL_SetRenderDrawBlendMode(r, mode);
}
int __wrap_SDL_RenderClear(SDL_Renderer* r) {
  if (caught.on) add(r, DumpCall::Clear);
  return __real_SDL_RenderClear(r);
}
int __wrap_SDL_RenderFillRect(SDL_Renderer* r, const SDL_Rect* rect) {
  if (caught.on)
    rect ? add(r, DumpCall::Fill, rect->x, rect->y, rect->w, rect->h) : add(r, DumpCall::Fill, 0, 0, -1, -1);
  return __real_SDL_RenderFillRect(r, rect);
}
int __wrap_SDL_RenderSetClipRect(SDL_Renderer* r, const SDL_Rect* rect) {
  if (caught.on)
    rect ? add(r, DumpCall::Clip, rect->x, rect->y, rect->w, rect->h) : add(r, DumpCall::Clip, 0, 0, -1, -1);
  return __real_SDL_RenderSetClipRect(r, rect);
}
int __wrap_SDL_RenderGeometry(SDL_Renderer* r, SDL_Texture* texture, const SDL_Vertex* vertices, int count,
                              const int* indices, int indexCount) {
  if (caught.on) {
    caught.renderer = r;
    DumpCall call;
    call.kind = DumpCall::Geometry;
    if (texture) {
      auto [it, fresh] = caught.ids.emplace(texture, static_cast<int>(caught.ids.size()) + 1);
      (void)fresh;
      call.texture = it->second;
    }
    // The game draws without indices; indexed calls are spelled out so the replay needs none either.
    const int n = indices ? indexCount : count;
    for (int k = 0; k < n; ++k) {
      const SDL_Vertex& v = vertices[indices ? indices[k] : k];
      call.vertices.push_back({v.position.x, v.position.y, v.color.r, v.color.g, v.color.b, v.color.a,
                               v.tex_coord.x, v.tex_coord.y});
    }
    caught.dump.calls.push_back(std::move(call));
  }
  return __real_SDL_RenderGeometry(r, texture, vertices, count, indices, indexCount);
}
}

namespace {

using namespace mervalo;

class DumpShell final : public ScriptShell {
 public:
  DumpShell(std::unique_ptr<Runtime> runtime, KeptLog& log) : runtime_(std::move(runtime)), log_(log) {}
  Runtime& runtime() override { return *runtime_; }
  // Drawn every frame, as a page does: textures are prepared and tinted copies made as in the browser.
  void frame(float dt) override {
    runtime_->step(dt);
    runtime_->draw();
  }
  KeptLog& log() override { return log_; }
  std::string writeShot(const std::filesystem::path&) override { return "no shots here"; }

 private:
  std::unique_ptr<Runtime> runtime_;
  KeptLog& log_;
};

// A texture's pixels as it holds them, copied unblended into a target and read back.
bareweb::Rgba readTexture(SDL_Renderer* r, SDL_Texture* texture) {
  int w = 0, h = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
  bareweb::Rgba image{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h * 4)};
  SDL_Texture* target = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
  SDL_BlendMode blend = SDL_BLENDMODE_NONE;
  SDL_GetTextureBlendMode(texture, &blend);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
  const bool read = target && SDL_SetRenderTarget(r, target) == 0 &&
                    __real_SDL_RenderSetClipRect(r, nullptr) == 0 &&
                    SDL_RenderCopy(r, texture, nullptr, nullptr) == 0 &&
                    SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, image.pixels.data(), w * 4) == 0;
  SDL_SetRenderTarget(r, nullptr);
  SDL_SetTextureBlendMode(texture, blend);
  if (target) SDL_DestroyTexture(target);
  return read ? image : bareweb::Rgba{};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4 && argc != 6) {
    std::fprintf(stderr, "usage: dump_board ASSETS OUT_FOLDER LEVEL [WIDTH HEIGHT]\n");
    return 2;
  }
  const std::string assets = argv[1], out = argv[2];
  const int level = std::atoi(argv[3]);
  const int width = argc == 6 ? std::atoi(argv[4]) : 540, height = argc == 6 ? std::atoi(argv[5]) : 960;

  KeptLog log;
  FileResources resources(assets);
  MemoryPrefsStore prefs;
  std::string error;
  auto text = FontTextRasterizer::openComplete(resources, "fonts", assets + "/fonts", error);
  auto renderer = SdlRenderer::createHeadless(resources, log, width, height);
  if (!text || !renderer) {
    std::fprintf(stderr, "dump_board: %s\n", text ? "no renderer" : error.c_str());
    return 1;
  }
  RuntimeServices services;
  services.renderer = renderer.get();
  services.text = text.get();
  services.prefs = &prefs;
  services.resources = &resources;
  services.log = &log;
  services.seed = 3;
  services.shaper = &fribidiArabicShaper();
  services.today = CalendarDate{2026, 12, 24};
  auto runtime = Runtime::create(services, error);
  if (!runtime) {
    std::fprintf(stderr, "dump_board: %s\n", error.c_str());
    return 1;
  }
  DumpShell shell(std::move(runtime), log);
  GameScriptTarget target(shell);
  target.wait(12);
  // Where a player starts a level from the main menu, for a page without the scripted mode to be clicked.
  const nlohmann::json menu = target.tree("Canvas/UIMain/UI/btn_play").value;
  if (menu.contains("nodes") && !menu["nodes"].empty()) {
    const auto& r = menu["nodes"][0]["rect"];
    std::printf("play button: %g %g\n", r[0].get<double>() + r[2].get<double>() / 2,
                r[1].get<double>() + r[3].get<double>() / 2);
  }
  const CommandResult played = target.play(level);
  if (!played.error.empty()) {
    std::fprintf(stderr, "dump_board: %s\n", played.error.c_str());
    return 1;
  }
  target.wait(2);  // dealt and settled
  const auto tiles = target.state().value["tiles"].size();

  caught.on = true;
  shell.frame(GameScriptTarget::kFrame);
  caught.on = false;

  std::filesystem::create_directories(out);
  caught.dump.outputWidth = width;
  caught.dump.outputHeight = height;
  for (const auto& [texture, id] : caught.ids) {
    bareweb::DumpTexture t;
    t.id = id;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_ScaleMode scale = SDL_ScaleModeLinear;
    SDL_GetTextureBlendMode(texture, &blend);
    SDL_GetTextureScaleMode(texture, &scale);
    t.blend = blend;
    t.scale = scale;
    t.file = "texture_" + std::to_string(id) + ".png";
    const bareweb::Rgba pixels = readTexture(caught.renderer, texture);
    t.width = pixels.width;
    t.height = pixels.height;
    if (pixels.width == 0 || !bareweb::writePng(out + "/" + t.file, pixels)) {
      std::fprintf(stderr, "dump_board: texture %d not read back\n", id);
      return 1;
    }
    caught.dump.textures.push_back(t);
  }
  if (!bareweb::writeFrameDump(out, caught.dump, error)) {
    std::fprintf(stderr, "dump_board: %s\n", error.c_str());
    return 1;
  }
  std::printf("dump_board: level %d, %zu tiles, %zu calls, %zu textures at %dx%d, %d texture uploads\n",
              level, tiles, caught.dump.calls.size(), caught.dump.textures.size(), width, height,
              caught.uploads);
  return 0;
}
