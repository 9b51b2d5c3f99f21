// The shell of a web page: the browser's canvas, input and files turned into the runtime's services (SDL's
// emscripten backend behind SdlWindow, SdlRenderer and SdlAudio, the first package of assets preloaded into
// emscripten's file system and the rest streamed in behind it, fonts, FriBidi, the store in IndexedDB, HTTP
// through fetch, the page's JavaScript host) and the page's frames handed to the runtime. Driven by
// main.cpp's browser frame loop.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "game/data/calendar_date.h"
#include "platform/log/console_log.h"
#include "runtime/kept_log.h"
#include "runtime/runtime.h"
#include "web/browser/web_http_client.h"

namespace mervalo {

class AdvertCover;
class AssetStream;
class AudioOut;
class IndexedDbPrefs;
class PageVisibility;
class StreamedFiles;
class PrefsStore;
class SdlRenderer;
class SdlWindow;
class TextRasterizer;
class WebHostChannel;

struct WebShellOptions {
  std::string assetsDir = "/assets";  // where the page's preloaded files are mounted
  // The build's list of the packs that stream in after the first frame; no list, nothing streams.
  std::string streamList = "/web/stream.json";
  int width = 540, height = 960;      // the canvas, in CSS pixels
  std::optional<std::uint64_t> seed;  // none: drawn at start
  std::optional<CalendarDate> today;  // none: the device's calendar
  std::string timeServer;             // the time server's base address; empty: none
  // Fetch for play; Blocking for the scripted mode's virtual clock, where a reply lands on the frame after
  // its request.
  WebHttpClient::Mode http = WebHttpClient::Mode::Fetch;
  // A hidden tab pauses the game; the scripted mode's clock moves only through its lines, `pause` included.
  bool followVisibility = true;
};

class WebShell {
 public:
  // Null with `error` set when the game cannot start (no assets, no WebGL, no fonts).
  static std::unique_ptr<WebShell> create(const WebShellOptions& options, std::string& error);
  ~WebShell();
  WebShell(const WebShell&) = delete;
  WebShell& operator=(const WebShell&) = delete;

  // The browser's events since the last frame, then one frame of `dt` seconds, drawn.
  void frame(float dt);
  // True once every pack has arrived. Until then the loading steps may wait frames for files, so a run
  // that must replay frame for frame (the scripted mode) starts after it.
  bool assetsComplete() const;

  // The scripted clock's wait for the HTTP requests in flight (ScriptShell::awaitReplies): a page cannot
  // wait within a line, so WebScriptShell stops its `wait` while repliesOutstanding() and goes on later.
  void awaitReplies() {}
  bool repliesOutstanding() const { return http_->outstanding(); }

  // What a frame does after the runtime's step, so that nothing opened during it lies over an advert.
  void keepAdvertInFront();

  // Whether the scripted mode may begin: the stored record read and every streamed pack in, as a desktop
  // run has them before its first line. Nothing of the game runs meanwhile.
  bool readyForScript();

  // True once another tab of the page's origin plays (page/tabs.js): frames then do nothing, and the
  // scripted mode answers no more lines.
  bool handedOver() const;

  Runtime& runtime() { return *runtime_; }
  KeptLog& log() { return log_; }
  // The frame as the player sees it (drawn again at the canvas's 1080×1920, read back from WebGL), written
  // to `path` as PNG whole or not at all; "" or why not.
  std::string writeShot(const std::filesystem::path& path);

 private:
  WebShell() = default;

  ConsoleLog console_;  // the browser's console, through standard error
  KeptLog log_{&console_};
  std::unique_ptr<StreamedFiles> resources_;
  std::unique_ptr<AssetStream> stream_;  // writes into resources_
  std::unique_ptr<IndexedDbPrefs> database_;
  std::unique_ptr<PrefsStore> prefs_;  // over the database: after it
  std::unique_ptr<WebHttpClient> http_;
  std::unique_ptr<WebHostChannel> host_;
  std::unique_ptr<SdlWindow> window_;
  std::unique_ptr<SdlRenderer> renderer_;
  std::unique_ptr<AudioOut> audio_;
  std::unique_ptr<TextRasterizer> text_;
  std::unique_ptr<Runtime> runtime_;            // after every service it is built from: destroyed first
  std::unique_ptr<PageVisibility> visibility_;  // pauses the runtime: destroyed before it
  AdvertCover* cover_ = nullptr;                // owned by the scene; cleared when it goes
  bool stopped_ = false;                        // paused for good: another tab plays
};

}  // namespace mervalo
