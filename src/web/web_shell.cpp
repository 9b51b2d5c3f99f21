#include "web/web_shell.h"

#include <filesystem>
#include <vector>

#include "engine/core/web_address.h"
#include "engine/scene/scene.h"
#include "engine/services/prefs_store.h"
#include "platform/files/file_resources.h"
#include "platform/files/streamed_files.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/sdl/sdl_window.h"
#include "platform/text/font_text_rasterizer.h"
#include "shell_support/frame_shot.h"
#include "shell_support/shell_services.h"
#include "web/advert_cover.h"
#include "web/browser/asset_stream.h"
#include "web/browser/audio_context.h"
#include "web/browser/indexed_db_prefs.h"
#include "web/browser/page_visibility.h"
#include "web/browser/tab_claim.h"
#include "web/browser/web_host_channel.h"
#include "web/web_prefs_store.h"

namespace mervalo {

std::unique_ptr<WebShell> WebShell::create(const WebShellOptions& options, std::string& error) {
  std::unique_ptr<WebShell> shell(new WebShell());
  KeptLog& log = shell->log_;
  std::error_code ec;
  // The layouts stream in later; the texts come in the first package.
  if (!std::filesystem::is_directory(std::filesystem::path(options.assetsDir) / "text", ec)) {
    error = "no assets (text folder) in " + options.assetsDir;
    return nullptr;
  }
  std::vector<StreamPack> packs;
  if (auto list = FileResources(std::filesystem::path(options.streamList).parent_path())
                      .read(std::filesystem::path(options.streamList).filename().string())) {
    packs = readStreamList(*list, error);
    if (!error.empty()) return nullptr;
  }
  std::vector<std::string> streamed;
  for (const StreamPack& pack : packs) streamed.insert(streamed.end(), pack.files.begin(), pack.files.end());
  shell->resources_ = std::make_unique<StreamedFiles>(options.assetsDir, streamed, log);
  shell->stream_ = std::make_unique<AssetStream>(std::move(packs), *shell->resources_, log);
  shell->stream_->start();
  shell->database_ = std::make_unique<IndexedDbPrefs>();
  shell->prefs_ = std::make_unique<WebPrefsStore>(*shell->database_, log);
  shell->http_ = std::make_unique<WebHttpClient>(options.http);
  shell->host_ = std::make_unique<WebHostChannel>();

  shell->text_ =
      FontTextRasterizer::openComplete(*shell->resources_, "fonts", options.assetsDir + "/fonts", error);
  if (!shell->text_) return nullptr;

  WindowOptions window;
  window.width = options.width;
  window.height = options.height;
  window.accelerated = true;  // WebGL: the browser has no software path worth drawing with
  shell->window_ = SdlWindow::open(log, window);
  if (!shell->window_) {
    error = "the canvas could not be opened";
    return nullptr;
  }
  shell->renderer_ = SdlRenderer::createForWindow(*shell->window_, *shell->resources_, log);
  if (!shell->renderer_) {
    error = "no renderer could be created";
    return nullptr;
  }
  // Without Web Audio it logs once and stays silent.
  shell->audio_ = std::make_unique<SdlAudio>(*shell->resources_, log);
  startAudioOnFirstGesture();

  RuntimeServices services = shellServices(log, options.seed, options.today);
  services.renderer = shell->renderer_.get();
  services.audio = shell->audio_.get();
  services.text = shell->text_.get();
  services.prefs = shell->prefs_.get();
  services.http = shell->http_.get();
  services.host = shell->host_.get();
  services.resources = shell->resources_.get();
  // The address comes from the page's own address, which anybody can write.
  if (options.timeServer.empty() || isWebAddress(options.timeServer)) {
    services.addresses.timeServer = options.timeServer;
  } else {
    log.write("The time server " + options.timeServer + " is not an http(s) address; none is asked");
  }
  shell->runtime_ = Runtime::create(services, error);
  if (!shell->runtime_) return nullptr;
  // After the game's screens: the page's adverts cover them.
  WebShell* raw = shell.get();
  raw->cover_ = &AdvertCover::build(raw->runtime_->scene().root(), "WebAdvert");
  raw->cover_->onGone = [raw] { raw->cover_ = nullptr; };
  raw->host_->onCover([raw](bool showing) {
    if (raw->cover_) raw->cover_->show(showing);
  });

  // The browser stops the frames of a hidden tab: the game pauses the moment it hides, not when it shows
  // again, and its sound goes quiet with it.
  if (!options.followVisibility) return shell;
  Runtime& runtime = *shell->runtime_;
  shell->visibility_ = std::make_unique<PageVisibility>([&runtime](bool hidden) {
    if (handedToAnotherTab()) return;  // stays paused and quiet
    holdAudio(hidden);
    if (hidden) {
      runtime.pause();
    } else {
      runtime.resume();
    }
  });
  if (PageVisibility::hiddenNow()) {
    holdAudio(true);
    runtime.pause();
  }
  return shell;
}

WebShell::~WebShell() {
  host_->onCover(nullptr);
  if (cover_) cover_->onGone = nullptr;
  visibility_.reset();
  runtime_.reset();
}

bool WebShell::assetsComplete() const { return resources_->complete(); }

bool WebShell::handedOver() const { return handedToAnotherTab(); }

void WebShell::frame(float dt) {
  const std::vector<WindowEvent> events = window_->pollEvents();
  if (handedOver()) {
    // Another tab plays: this one's game stands still, silent, and what it was shown stays drawn.
    if (!stopped_) {
      stopped_ = true;
      runtime_->pause();
      holdAudio(true);
    }
    return;
  }
  for (const WindowEvent& e : events) {
    switch (e.kind) {
      case WindowEventKind::PointerDown:
        runtime_->pointerDown(e.pos);
        break;
      case WindowEventKind::PointerMove:
        runtime_->pointerMove(e.pos);
        break;
      case WindowEventKind::PointerUp:
        runtime_->pointerUp(e.pos);
        break;
      case WindowEventKind::PointerCancel:
        runtime_->pointerUp({-1, -1});  // off the canvas: no button takes the release
        break;
      case WindowEventKind::Back:
        runtime_->back();  // a page cannot close itself: nothing follows when nothing took it
        break;
      case WindowEventKind::Turn:
        runtime_->turnPage(e.step);
        break;
      case WindowEventKind::Background:
      case WindowEventKind::Foreground:
        break;  // SDL's queued hidden and shown: the page's visibility has paused or resumed the game already
      default:
        break;
    }
  }
  runtime_->step(dt);
  keepAdvertInFront();
  runtime_->draw();
}

void WebShell::keepAdvertInFront() {
  if (cover_) cover_->keepInFront();
}

bool WebShell::readyForScript() {
  prefs_->retry();  // what the runtime's frames would do, without a frame of the game
  return prefs_->ready() && assetsComplete();
}

std::string WebShell::writeShot(const std::filesystem::path& path) {
  runtime_->draw();
  return writeFrameShot(path, renderer_->readPixels());
}

}  // namespace mervalo
