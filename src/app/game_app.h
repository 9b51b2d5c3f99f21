// The desktop shell: turns the command line into the runtime's services (an SDL window and renderer or a
// headless one, SDL audio, curl, the SQLite store, the desktop host, fonts, FriBidi), creates the runtime and
// hands it the window's frames and input. The window loop and the scripted mode both drive it.
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "app/heap_trim.h"
#include "app/options.h"
#include "engine/core/geometry.h"
#include "engine/render/renderer.h"
#include "platform/log/console_log.h"
#include "runtime/kept_log.h"
#include "runtime/runtime.h"
#include "runtime/script_shell.h"

namespace mervalo {

class AudioOut;
class DesktopHttpClient;
class DesktopHost;
class HostCallRecorder;
class FileResources;
class Main;
class PrefsStore;
class Scene;
class SdlRenderer;
class ScriptRecorder;
class SdlWindow;
class TextRasterizer;

class GameApp final : public ScriptShell {
 public:
  // Null with `error` set when the game cannot start (no assets, no fonts, no window).
  static std::unique_ptr<GameApp> create(const AppOptions& options, std::string& error);
  ~GameApp() override;
  GameApp(const GameApp&) = delete;
  GameApp& operator=(const GameApp&) = delete;

  // One frame of `dt` seconds of game time, then the picture. Headless runs draw only when a picture is
  // asked for (`screenshot`): the frames in between show nobody anything.
  void frame(float dt) override;
  // The window's frame: `elapsed` seconds of real time passed. Without a recording one frame of that length;
  // with one, whole frames of 1/60 s as the scripted mode runs them (as many as the time holds, a few at
  // most: a stalled machine slows the game down), so the replay lines up frame for frame.
  void advance(double elapsed);
  static constexpr float kFrame = 1.0f / 60.0f;
  // Game time since start.
  double time() const { return runtime_->time(); }
  // Blocks until every HTTP request in flight is answered or has failed (each within the client's
  // time-outs) and delivers the replies.
  void awaitReplies() override;

  // The player's input, as the window hands it on.
  void pointerDown(Vec2 canvas) { runtime_->pointerDown(canvas); }
  void pointerMove(Vec2 canvas) { runtime_->pointerMove(canvas); }
  void pointerUp(Vec2 canvas) { runtime_->pointerUp(canvas); }
  // Esc, the phone's back button. False when nothing took it (then the game quits).
  bool backConsumed() { return runtime_->back(); }
  // The game asked to end (the player refused consent); the run loop ends and the store closes with the app.
  bool quitRequested() const { return runtime_->quitRequested(); }
  // A page turn (the wheel, the arrow keys): -1 back, +1 on. False when nothing turned.
  bool turnPage(int step) { return runtime_->turnPage(step); }
  int levelSelectPage() const { return runtime_->levelSelectPage(); }
  // Keeps the window's size in the data folder for the next run (nothing headless or without a folder).
  void saveWindowSize();

  // A recording replays exactly only when the game ran in frames of 1/60 s: the window loop steps so.
  bool recording() const { return recorder_ != nullptr; }

  Runtime& runtime() override { return *runtime_; }
  Scene& scene() { return runtime_->scene(); }
  Main& main() { return runtime_->main(); }
  KeptLog& log() override { return log_; }
  PrefsStore& prefs() { return *prefs_; }
  // The preference store's folder; nothing when the store lives in memory only.
  std::optional<std::filesystem::path> dataDir() const override { return dataDir_; }
  SdlWindow* window() { return window_.get(); }
  SdlRenderer& renderer() { return *renderer_; }
  // The stand-in for the phone's host activity, and the calls the game made into it.
  DesktopHost& desktopHost() { return *desktopHost_; }
  HostCallRecorder& hostCalls() { return *runtime_->hostCalls(); }
  // Draws the current state and returns the output picture (the canvas letterboxed into the frame size).
  PixelImage screenshot();
  std::string writeShot(const std::filesystem::path& path) override;

 private:
  GameApp() = default;

  ConsoleLog console_;
  KeptLog log_{&console_};
  std::ofstream recordFile_;  // outlives the recorder, which finishes the file when it goes
  std::unique_ptr<ScriptRecorder> recorder_;
  std::unique_ptr<FileResources> resources_;
  std::optional<std::filesystem::path> dataDir_;
  std::unique_ptr<PrefsStore> prefs_;
  std::unique_ptr<AudioOut> audio_;
  std::unique_ptr<SdlWindow> window_;
  std::unique_ptr<SdlRenderer> renderer_;
  std::unique_ptr<TextRasterizer> text_;
  std::unique_ptr<DesktopHttpClient> http_;   // outlives the runtime; what is pending then is dropped unheard
  std::unique_ptr<DesktopHost> desktopHost_;  // outlives the runtime, whose scene holds its overlays
  std::unique_ptr<Runtime> runtime_;          // after every service it is built from: destroyed first
  double carry_ = 0;                          // real time not yet stepped while recording
  bool drawEveryFrame_ = true;
  HeapTrim heapTrim_;
};

}  // namespace mervalo
