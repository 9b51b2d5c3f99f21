/*
 * Starts the game from the command-line options, steps it frame by frame and passes the player's
 * input to it. `create` builds the services first, since the scene and the game context hold plain
 * pointers to them, then the game's screens and last the optional recording. In `frame`, HTTP
 * replies and host callbacks go in, the scene updates and the picture is drawn. Input calls tell
 * the recorder before they act. The destructor ends the recording, then the scene and singletons,
 * and the services last.
 */
#include "app/game_app.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>

#include "app/host_call_recorder.h"
#include "app/options.h"
#include "app/script_recorder.h"
#include "app/settings_file.h"
#include "app/window_size_file.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "engine/services/prefs_store.h"
#include "engine/services/random.h"
#include "game/board/game_layer.h"
#include "game/bridge/cross_android_object.h"
#include "game/data/player_record.h"
#include "game/root/game_scene.h"
#include "game/services/dialog.h"
#include "game/services/tips.h"
#include "game/shell/main.h"
#include "game/shell/page_view.h"
#include "game/shell/ui_level.h"
#include "game/shell/ui_main.h"
#include "platform/curl/curl_http_client.h"
#include "platform/desktop_host/desktop_host.h"
#include "platform/files/data_dir.h"
#include "platform/files/file_resources.h"
#include "platform/files/local_date.h"
#include "platform/headless/silent_audio.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_library.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/sdl/sdl_window.h"
#include "platform/sqlite/sqlite_prefs_store.h"
#include "platform/text/font_text_rasterizer.h"
#include "platform/text/fribidi_arabic_shaper.h"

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

// A failure can return at several stages: the half-built app goes with its unique_ptr, so ~GameApp
// must cope with a scene or recorder that was not made yet.
std::unique_ptr<GameApp> GameApp::create(const AppOptions& options, std::string& error) {
  std::unique_ptr<GameApp> app(new GameApp());
  ConsoleLog& log = app->log_;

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
    const LocalDate local = localDate();
    today = CalendarDate{local.year, local.month, local.day};
  }

  std::optional<fs::path> dataDir;
  if (!options.dataDir.empty())
    dataDir = fs::path(options.dataDir);
  else
    dataDir = defaultDataDir();
  app->dataDir_ = dataDir;
  if (dataDir) {
    app->prefs_ = SqlitePrefsStore::open(*dataDir, log);
  } else {
    log.write("No folder for saved data (set --data-dir or HOME): progress is kept for this run only");
    app->prefs_ = std::make_unique<MemoryPrefsStore>();
  }

  // A recording needs the seed to replay, so one is drawn here rather than inside the source.
  const std::uint64_t seed = options.seedGiven ? options.seed : std::random_device{}();
  app->random_ = std::make_unique<Random>(seed);

  auto text = std::make_unique<FontTextRasterizer>(*app->resources_, "fonts");
  if (const auto missing = text->missingFiles(); !missing.empty()) {
    error = "font files are missing from " + (*assets / "fonts").string() + ": " + missing.front();
    return nullptr;
  }
  app->text_ = std::move(text);

  int headlessWidth = 0, headlessHeight = 0;
  if (options.headless) {
    // Width and height fall back separately here: a width of 800 with no height gives 800 by the
    // reference canvas's height. The windowed branch goes by the width alone and takes the height
    // with it.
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
    app->audio_ = std::make_unique<SdlAudio>(*app->resources_, log);
  }
  if (!app->renderer_) {
    error = "no renderer could be created";
    return nullptr;
  }

  app->desktopHost_ = makeDesktopHost(options, dataDir, log);
  app->host_ = std::make_unique<HostCallRecorder>(*app->desktopHost_);

  app->scene_ =
      std::make_unique<Scene>(SceneServices{app->renderer_.get(), app->text_.get(), app->random_.get()});
  GameContext context;
  context.prefs = app->prefs_.get();
  context.log = &log;
  context.resources = app->resources_.get();
  context.random = app->random_.get();
  context.audio = app->audio_.get();
  context.today = *today;
  app->http_ = std::make_unique<CurlHttpClient>();
  context.http = app->http_.get();
  // Each address: the flag, else the data dir's settings file, else the build's.
  const SettingsFile settings = dataDir ? readSettingsFile(*dataDir) : SettingsFile{};
  for (const std::string& problem : settings.problems) log.write(problem);
  // Picks one address. A flag is taken unchecked; a value from the settings file must pass
  // `validUrl` unless it equals the build's. So `privacy_url` set to `example` is logged and the
  // build's is used, while an empty `time_server` is accepted as it stands.
  const auto address = [&](const std::string& flag, const char* name, const std::string& built) {
    if (!flag.empty()) return flag;
    const std::string& set = settings.get(name, built);
    if (set == built || validUrl(set) || (set.empty() && std::string(name) == "time_server")) return set;
    log.write(std::string(kSettingsFileName) + ": " + name +
              " is not an http:// or https:// address; the "
              "build's is used");
    return built;
  };
  context.timeServer = address(options.timeServer, "time_server", MERVALO_TIME_SERVER);
  context.privacyUrl = address(options.privacyUrl, "privacy_url", MERVALO_PRIVACY_URL);
  context.termsUrl = address(options.termsUrl, "terms_url", MERVALO_TERMS_URL);
  // The raw pointer stays good after `create` returns, as moving a unique_ptr does not move the
  // app. The call just sets a flag for the run loop to read, so the scene is not torn down beneath
  // the code that asked.
  context.quitApplication = [app = app.get()] { app->quitRequested_ = true; };
  context.host = app->host_.get();
  context.shaper = &fribidiArabicShaper();
  context.debugBridge = options.debugBridge;
  app->main_ = &buildGameScene(*app->scene_, context);
  // After the game's screens: the adverts cover them.
  app->desktopHost_->showOn(app->scene_->root());

  if (!options.record.empty()) {
    app->recordFile_.open(options.record, std::ios::out | std::ios::trunc);
    if (!app->recordFile_) {
      error = "cannot write the recording " + options.record;
      return nullptr;
    }
    // A four-digit year makes ten characters plus the terminator; snprintf would cut a longer
    // result short, not overrun.
    char date[16];
    std::snprintf(date, sizeof date, "%04d-%02d-%02d", today->year, today->month, today->day);
    int width = headlessWidth, height = headlessHeight;
    if (app->window_) app->window_->size(width, height);
    // The host's own settings were moved into it, so fresh ones supply the defaults. The file then
    // states these values outright, and a replay does not depend on which flags were left out.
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
    if (!context.timeServer.empty())
      app->recorder_->comment("recorded with the time server " + context.timeServer);
  }
  return app;
}

// The singletons must not keep pointing at the store, log and resources this app is about to free.
GameApp::~GameApp() {
  if (recorder_) recorder_->finish();
  // Reset by hand, not left to member destruction, so the scene goes while the singletons and
  // services still exist; `releaseGameScene` comes next.
  scene_.reset();
  releaseGameScene();
}

void GameApp::frame(float dt) {
  time_ += dt;
  // Told at the start of the frame, so input that came since the last one is already written ahead
  // of it.
  if (recorder_) recorder_->frame();
  http_->poll();  // replies land between frames, before the scene sees this one
  host_->advance(dt);
  // Right after the host's own step, so a callback it queues there reaches the bridge before this
  // frame's scene update.
  deliverHostMessages();
  scene_->update(dt);
  if (drawEveryFrame_) draw();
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

// The host's callbacks reach the bridge between frames, in the order the host sent them.
void GameApp::deliverHostMessages() {
  for (const HostMessage& message : host_->takeMessages()) {
    // Looked up for each message, as the host may send before the bridge exists. `takeMessages`
    // has already handed the message over, so one dropped here is not tried again.
    if (CrossAndroidObject* bridge = CrossAndroidObject::Instance())
      bridge->receive(message);
    else
      log_.write("Host callback " + message.method + " came before the bridge started; dropped");
  }
}

void GameApp::draw() {
  drawList_.commands.clear();
  scene_->buildDrawList(drawList_);
  renderer_->draw(drawList_);
}

void GameApp::pointerDown(Vec2 canvas) {
  // Written down before the scene acts on it, so a tap that hits nothing is in the recording as
  // well.
  if (recorder_) recorder_->pointerDown(canvas);
  scene_->pointerDown(canvas);
}
void GameApp::pointerMove(Vec2 canvas) {
  if (recorder_) recorder_->pointerMove(canvas);
  scene_->pointerMove(canvas);
}
void GameApp::pointerUp(Vec2 canvas) {
  if (recorder_) recorder_->pointerUp(canvas);
  scene_->pointerUp(canvas);
}

namespace {

Tips* tipsOf(const Main* main) { return main && main->Tips ? main->Tips->getComponent<Tips>() : nullptr; }

// The level select, while it is what the player looks at.
UILevel* shownLevelSelect(const Main* main) {
  UIMain* menu = main ? main->uiMain() : nullptr;
  UILevel* select = menu ? menu->levelSelect() : nullptr;
  return select && select->showing() ? select : nullptr;
}

}  // namespace

// Back goes one screen at a time: the open dialog, the level select, then on a board the game's menu.
bool GameApp::backConsumed() {
  // Recorded even if nothing takes it, since a replay must then end the game at the same point.
  if (recorder_) recorder_->back();
  Tips* tips = tipsOf(main_);
  // Dialogs are asked before the menu: the other way round, Back could change the screen beneath
  // an open dialog.
  if (tips && tips->back()) return true;
  if (UIMain* menu = main_ ? main_->uiMain() : nullptr; menu && menu->back()) return true;
  GameLayer* layer = main_ ? main_->gameLayer() : nullptr;
  if (layer && main_->GameMgr->activeInHierarchy()) {
    // Never the level itself: a key pressed by mistake must not throw away a board.
    if (tips && tips->TipsGameMenu) tips->TipsGameMenu->show();
    // True even when the menu dialog is missing: false would quit the game from a board.
    return true;
  }
  return false;
}

bool GameApp::turnPage(int step) {
  if (recorder_) recorder_->turn(step);
  UILevel* select = shownLevelSelect(main_);
  const Tips* tips = tipsOf(main_);
  if (!select || (tips && tips->openDialog()) || !select->pager()) return false;
  // The turn is judged by its effect: if step -1 on page 0 leaves the index at 0, the answer is
  // false.
  const int before = select->pager()->nowPageIndex();
  select->pager()->turn(step);
  return select->pager()->nowPageIndex() != before;
}

int GameApp::levelSelectPage() const {
  const UILevel* select = shownLevelSelect(main_);
  return select && select->pager() ? select->pager()->nowPageIndex() : -1;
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
  // Drawn afresh because headless frames skip drawing, which would leave an old picture or none.
  // No game time passes.
  draw();
  // What the player sees, letterbox bars included; an accelerated window can only give the canvas.
  return renderer_->software() ? renderer_->readOutput() : renderer_->readPixels();
}

}  // namespace mervalo
