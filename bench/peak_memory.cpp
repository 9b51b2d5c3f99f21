// Peak memory of a long game against a bare program: `bench_peak_memory game` plays every level in one run
// in a window of the phone canvas's size (SDL's offscreen driver: a software window, every frame drawn, as
// on a phone); `bench_peak_memory bare` only opens the same software renderer and draws one full-screen
// picture as often. Each prints its peak resident size (VmHWM) in MB; `--levels N` plays fewer, and
// `--time-server URL` lets the game keep its energy clock by a time server, as the desktop game run by
// scripts/run does (the HTTP client and its TLS libraries then load).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/game_app.h"
#include "app/options.h"
#include "bench_game.h"
#include "engine/render/renderer.h"
#include "engine/services/log_sink.h"
#include "game/data/public.h"
#include "game/services/tips.h"
#include "game/shell/main.h"
#include "platform/files/file_resources.h"
#include "platform/sdl/sdl_renderer.h"
#include "runtime/game_script_target.h"

namespace {

using namespace mervalo;

double peakMegabytes() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  return 0;
}

int game(int levels, const std::string& timeServer) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  AppOptions options = bench::freshGameOptions("mervalo-bench-memory");
  options.headless = false;
  options.timeServer = timeServer;
  options.width = static_cast<int>(kReferenceCanvas.x);
  options.height = static_cast<int>(kReferenceCanvas.y);
  std::string error;
  auto app = GameApp::create(options, error);
  if (!app) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  GameScriptTarget target(*app);
  target.wait(12);
  double afterFirst = 0;
  for (int level = 0; level < levels; ++level) {
    app->runtime().state().record().setSpirit(5);  // a long run should not stop at the energy offer
    target.play(level);
    target.wait(0.5);
    if (level == 0) afterFirst = peakMegabytes();
  }
  std::printf("game: %d levels, peak %.1f MB (after the first level %.1f MB)\n", levels, peakMegabytes(),
              afterFirst);
  return 0;
}

int bare(int frames) {
  MemoryLog log;
  FileResources assets(MERVALO_SOURCE_ASSETS);
  auto renderer = SdlRenderer::createHeadless(assets, log);
  if (!renderer) return 1;
  const TextureInfo picture = renderer->loadTexture("art/ui/bg_main.png", 1080, 1920);
  for (int i = 0; i < frames; ++i) {
    const DrawList list = bench::fullScreenPicture(picture.id);
    renderer->draw(list);
    (void)renderer->readOutput();
  }
  std::printf("bare: %d frames, peak %.1f MB\n", frames, peakMegabytes());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  int levels = 300;
  std::string timeServer;
  for (int i = 2; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "--levels") == 0) levels = std::atoi(argv[i + 1]);
    if (std::strcmp(argv[i], "--time-server") == 0) timeServer = argv[i + 1];
  }
  if (argc > 1 && std::strcmp(argv[1], "bare") == 0) return bare(levels);
  return game(levels, timeServer);
}
