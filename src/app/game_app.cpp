#include "app/game_app.h"

#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>

#include "app/options.h"
#include "app/settings_file.h"
#include "app/window_size_file.h"
#include "engine/core/web_address.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "engine/services/prefs_store.h"
#include "platform/desktop_host/desktop_host.h"
#include "platform/files/data_dir.h"
#include "platform/files/file_resources.h"
#include "platform/headless/silent_audio.h"
#include "platform/net/desktop_http_client.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_library.h"
#include "platform/sdl/sdl_memory.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/sdl/sdl_window.h"
#include "platform/sqlite/sqlite_prefs_store.h"
#include "platform/text/font_text_rasterizer.h"
#include "runtime/script_recorder.h"
#include "shell_support/frame_shot.h"
#include "shell_support/shell_services.h"

#ifndef MERVALO_TIME_SERVER
#define MERVALO_TIME_SERVER ""
#endif

namespace mervalo {
namespace {

namespace fs = std::filesystem;

// The assets folder: the flag, else beside the program, else where an install puts them, else the build
// tree's source (two folders up), else the source tree it was built from.
std::optional<fs::path> findAssets(const AppOptions& options) {
  // Candidates stand in order of preference and the first fit wins. A folder given by flag is the
  // sole candidate, so a wrong one is an error instead of a silent fall back to other assets.
  std::vector<fs::path> candidates;
  if (!options.assetsDir.empty()) {
    candidates.emplace_back(options.assetsDir);
  } else {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
      candidates.push_back(exe.parent_path() / "assets");
      candidates.push_back(exe.parent_path() / MERVALO_INSTALLED_ASSETS);
      candidates.push_back(exe.parent_path() / ".." / ".." / "assets");
    }
    candidates.emplace_back(MERVALO_SOURCE_ASSETS);
  }
  for (const auto& dir : candidates) {
    std::error_code ec;
    // The JSON subfolder marks an assets folder; a bare `assets` directory is passed over. With
    // the error code, an unreadable candidate counts as no match instead of throwing.
    if (fs::is_directory(dir / "JSON", ec)) return fs::weakly_canonical(dir, ec);
  }
  return std::nullopt;
}

// The host activity as the flags describe it. Runs that a script drives (tests, CI, screenshots) open no
// browser: the pages they reach are only logged.
std::unique_ptr<DesktopHost> makeDesktopHost(const AppOptions& options,
                                             const std::optional<fs::path>& dataDir, LogSink& log) {
  DesktopHost::Settings settings;
  if (!options.country.empty()) settings.country = options.country;
  if (!options.attribution.empty()) settings.attribution = options.attribution;
  if (!options.ads.empty()) settings.ads = options.ads;
  if (dataDir) settings.eventsFile = *dataDir / "events.jsonl";
  if (options.headless || !options.script.empty())
    settings.opener = std::make_unique<RecordingWebOpener>(log);
  else
    settings.opener = std::make_unique<SpawnedWebOpener>(log);
  return std::make_unique<DesktopHost>(std::move(settings), log);
}

}  // namespace

std::unique_ptr<GameApp> GameApp::create(const AppOptions& options, std::string& error) {
  // Pictures are large blocks that come and go with the screens. glibc raises its mmap threshold each time
  // one is freed, and the blocks after it then land on the heap, whose freed space the process keeps: a
  // fixed threshold gives every large picture its own mapping, handed back when the picture goes (smaller
  // blocks stay on the heap, where a frame's short-lived ones are not mapped anew each time).
  mallopt(M_MMAP_THRESHOLD, 1024 * 1024);
  sdlLargeBlocksOnHugePages();
  std::unique_ptr<GameApp> app(new GameApp());
  KeptLog& log = app->log_;

  const auto assets = findAssets(options);
  if (!assets) {
    error = options.assetsDir.empty() ? "the assets folder was not found; pass --assets DIR"
                                      : "no assets (JSON folder) in " + options.assetsDir;
    return nullptr;
  }
  app->resources_ = std::make_unique<FileResources>(*assets);
  log.write("Assets from " + assets->string());

  std::optional<CalendarDate> today;
  if (!options.date.empty()) {
    today = CalendarDate::parse(options.date);
    if (!today) {
      error = "--date takes a real day as YYYY-MM-DD, not " + options.date;
      return nullptr;
    }
  } else {
    today = deviceToday();
  }

  std::optional<fs::path> dataDir;
  if (!options.dataDir.empty())
    dataDir = fs::path(options.dataDir);
  else
    dataDir = defaultDataDir();
  app->dataDir_ = dataDir;
  if (dataDir) {
    app->prefs_ = SqlitePrefsStore::open(*dataDir, log, {.writeFromFirstChange = true});
  } else {
    log.write("No folder for saved data (set --data-dir or HOME): progress is kept for this run only");
    app->prefs_ = std::make_unique<MemoryPrefsStore>();
  }

  // A recording needs the seed to replay, so one is drawn here rather than inside the source.
  const std::uint64_t seed = options.seedGiven ? options.seed : std::random_device{}();

  app->text_ =
      FontTextRasterizer::openComplete(*app->resources_, "fonts", (*assets / "fonts").string(), error);
  if (!app->text_) return nullptr;

  int headlessWidth = 0, headlessHeight = 0;
  if (options.headless) {
    const int w = options.width > 0 ? options.width : static_cast<int>(kReferenceCanvas.x);
    const int h = options.height > 0 ? options.height : static_cast<int>(kReferenceCanvas.y);
    headlessWidth = w;
    headlessHeight = h;
    app->renderer_ = SdlRenderer::createHeadless(*app->resources_, log, w, h);
    app->audio_ = std::make_unique<SilentAudio>(app->resources_.get());
    app->drawEveryFrame_ = false;
  } else {
    WindowOptions window;
    if (options.width > 0) {
      window.width = options.width;
      window.height = options.height;
    } else if (const auto kept = dataDir ? readWindowSize(*dataDir) : std::nullopt) {
      window.width = kept->width;
      window.height = kept->height;
      window.fitScreen = true;
    }
    app->window_ = SdlWindow::open(log, window);
    if (!app->window_) {
      error = std::string("no window could be opened (") + sdlLastError() +
              "); run with --headless --script FILE";
      return nullptr;
    }
    app->renderer_ = SdlRenderer::createForWindow(*app->window_, *app->resources_, log);
    app->audio_ = std::make_unique<SdlAudio>(*app->resources_, log, SdlAudio::Open::AtFirstClip);
  }
  if (!app->renderer_) {
    error = "no renderer could be created";
    return nullptr;
  }

  app->desktopHost_ = makeDesktopHost(options, dataDir, log);
  app->http_ = std::make_unique<DesktopHttpClient>();

  RuntimeServices services = shellServices(log, seed, *today);
  services.renderer = app->renderer_.get();
  services.audio = app->audio_.get();
  services.text = app->text_.get();
  services.prefs = app->prefs_.get();
  services.http = app->http_.get();
  services.host = app->desktopHost_.get();
  services.resources = app->resources_.get();
  services.debugBridge = options.debugBridge;
  // Each address: the flag, else the data dir's settings file, else the build's.
  const SettingsFile settings = dataDir ? readSettingsFile(*dataDir) : SettingsFile{};
  for (const std::string& problem : settings.problems) log.write(problem);
  const auto address = [&](const std::string& flag, const char* name, const std::string& built) {
    if (!flag.empty()) return flag;
    const std::string& set = settings.get(name, built);
    if (set == built || isWebAddress(set) || (set.empty() && std::string(name) == "time_server")) return set;
    log.write(std::string(kSettingsFileName) + ": " + name +
              " is not an http:// or https:// address; the "
              "build's is used");
    return built;
  };
  services.addresses.timeServer = address(options.timeServer, "time_server", MERVALO_TIME_SERVER);
  services.addresses.privacyUrl = address(options.privacyUrl, "privacy_url", services.addresses.privacyUrl);
  services.addresses.termsUrl = address(options.termsUrl, "terms_url", services.addresses.termsUrl);

  if (!options.record.empty()) {
    app->recordFile_.open(options.record, std::ios::out | std::ios::trunc);
    if (!app->recordFile_) {
      error = "cannot write the recording " + options.record;
      return nullptr;
    }
    char date[16];
    std::snprintf(date, sizeof date, "%04d-%02d-%02d", today->year, today->month, today->day);
    int width = headlessWidth, height = headlessHeight;
    if (app->window_) app->window_->size(width, height);
    const DesktopHost::Settings defaults;
    std::vector<std::string> flags = {
        "--seed",        std::to_string(seed),
        "--date",        date,
        "--country",     app->desktopHost_->country(),
        "--attribution", options.attribution.empty() ? defaults.attribution : options.attribution,
        "--ads",         options.ads.empty() ? defaults.ads : options.ads,
        "--size",        std::to_string(width) + "x" + std::to_string(height)};
    if (options.debugBridge) flags.push_back("--debug-bridge");
    app->recorder_ = std::make_unique<ScriptRecorder>(app->recordFile_, flags);
    // Replies of a time server are not in the file: a replay without it may differ in energy.
    if (!services.addresses.timeServer.empty())
      app->recorder_->comment("recorded with the time server " + services.addresses.timeServer);
    services.recorder = app->recorder_.get();
  }

  app->runtime_ = Runtime::create(services, error);
  if (!app->runtime_) return nullptr;
  // After the game's screens: the adverts cover them.
  app->desktopHost_->showOn(app->runtime_->scene().root());
  return app;
}

GameApp::~GameApp() {
  if (recorder_) recorder_->finish();
  runtime_.reset();
}

void GameApp::frame(float dt) {
  runtime_->step(dt);
  if (drawEveryFrame_) runtime_->draw();
  heapTrim_.step(dt);
}

void GameApp::advance(double elapsed) {
  if (!recorder_) {
    frame(static_cast<float>(elapsed));
    return;
  }
  constexpr int kMaxSteps = 4;
  // Real time gathers here until it fills a frame: after 0.010 s nothing runs, after another 0.010
  // s one frame does and about 0.0033 s stays for the next call.
  carry_ += elapsed;
  int steps = 0;
  for (; carry_ >= kFrame && steps < kMaxSteps; ++steps) {
    frame(kFrame);
    carry_ -= kFrame;
  }
  // Dropping the rest stops a backlog from growing after a stall: 0.1 s holds about six frames,
  // four run and the others are forgotten. A call that fills just four frames loses its remainder
  // too.
  if (steps == kMaxSteps) carry_ = 0;
}

void GameApp::awaitReplies() {
  // The client's time-outs end every request; this bound only stops replies that keep asking again.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  // Short waits let the deadline be checked even when the network is silent. Past it, requests may
  // still be pending; the next call waits for them afresh.
  while (http_->pending() > 0 && std::chrono::steady_clock::now() < deadline) {
    http_->waitForActivity(std::chrono::milliseconds(50));
    http_->poll();
  }
}

void GameApp::saveWindowSize() {
  // Needs the window alive, so it must be called before the app goes. `create` reads the size back
  // on a windowed start without a width flag.
  if (!window_ || !dataDir_) return;
  WindowSize size;
  window_->size(size.width, size.height);
  if (std::string error = writeWindowSize(*dataDir_, size); !error.empty())
    log_.write("Window size not kept: " + error);
}

PixelImage GameApp::screenshot() {
  runtime_->draw();
  // What the player sees, letterbox bars included; an accelerated window can only give the canvas.
  return renderer_->software() ? renderer_->readOutput() : renderer_->readPixels();
}

std::string GameApp::writeShot(const std::filesystem::path& path) {
  return writeFrameShot(path, screenshot());
}

}  // namespace mervalo
