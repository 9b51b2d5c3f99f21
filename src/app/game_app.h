// The running game: its services, the scene and one frame of it. The window loop and the scripted mode
// both drive it through `frame`.
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "app/console_log.h"
#include "app/options.h"
#include "engine/core/geometry.h"
#include "engine/render/renderer.h"

namespace mervalo {

class AudioOut;
class CurlHttpClient;
class DesktopHost;
class HostCallRecorder;
class FileResources;
class Main;
class PrefsStore;
class Random;
class Renderer;
class Scene;
class SdlRenderer;
class ScriptRecorder;
class SdlWindow;
class TextRasterizer;

class GameApp {
 public:
  // Null with `error` set when the game cannot start (no assets, no fonts, no window).
  static std::unique_ptr<GameApp> create(const AppOptions& options, std::string& error);
  ~GameApp();
  GameApp(const GameApp&) = delete;
  GameApp& operator=(const GameApp&) = delete;

  // One frame of `dt` seconds of game time: pending replies, the scene, then the picture. Headless runs
  // draw only when a picture is asked for (`screenshot`): the frames in between show nobody anything.
  void frame(float dt);
  // The window's frame: `elapsed` seconds of real time passed. Without a recording one frame of that length;
  // with one, whole frames of 1/60 s as the scripted mode runs them (as many as the time holds, a few at
  // most: a stalled machine slows the game down), so the replay lines up frame for frame.
  void advance(double elapsed);
  static constexpr float kFrame = 1.0f / 60.0f;
  // Game time since start.
  double time() const { return time_; }
  // Blocks until every HTTP request in flight is answered or has failed (each within the client's
  // time-outs) and delivers the replies. The scripted mode calls it before each frame: its clock runs far
  // ahead of the network, and this way a reply lands on the frame after its request, run after run.
  void awaitReplies();

  // The player's input. With --record each call is written to the recording, at the frame it came on.
  void pointerDown(Vec2 canvas);
  void pointerMove(Vec2 canvas);
  void pointerUp(Vec2 canvas);
  // The platform back button: what a mask tap would do. False when nothing took it (then the game quits).
  bool backConsumed();
  // The game asked to end (the player refused consent); the run loop ends and the store closes with the app.
  bool quitRequested() const { return quitRequested_; }
  // A page turn (the wheel, the arrow keys): -1 back, +1 on, while the level select shows with no dialog
  // over it. False when nothing turned.
  bool turnPage(int step);
  // The level select's page while it shows, else -1.
  int levelSelectPage() const;
  // Keeps the window's size in the data folder for the next run (nothing headless or without a folder).
  void saveWindowSize();

  // A recording replays exactly only when the game ran in frames of 1/60 s: the window loop steps so.
  bool recording() const { return recorder_ != nullptr; }

  Scene& scene() { return *scene_; }
  Main& main() { return *main_; }
  ConsoleLog& log() { return log_; }
  PrefsStore& prefs() { return *prefs_; }
  // The preference store's folder; nothing when the store lives in memory only.
  const std::optional<std::filesystem::path>& dataDir() const { return dataDir_; }
  SdlWindow* window() { return window_.get(); }
  SdlRenderer& renderer() { return *renderer_; }
  // The stand-in for the phone's host activity, and the calls the game made into it.
  DesktopHost& desktopHost() { return *desktopHost_; }
  HostCallRecorder& hostCalls() { return *host_; }
  // Draws the current state and returns the output picture (the canvas letterboxed into the frame size).
  PixelImage screenshot();

 private:
  GameApp() = default;
  void draw();
  void deliverHostMessages();

  ConsoleLog log_;
  std::ofstream recordFile_;  // outlives the recorder, which finishes the file when it goes
  std::unique_ptr<ScriptRecorder> recorder_;
  std::unique_ptr<FileResources> resources_;
  std::optional<std::filesystem::path> dataDir_;
  std::unique_ptr<PrefsStore> prefs_;
  std::unique_ptr<Random> random_;
  std::unique_ptr<AudioOut> audio_;
  std::unique_ptr<SdlWindow> window_;
  std::unique_ptr<SdlRenderer> renderer_;
  std::unique_ptr<TextRasterizer> text_;
  std::unique_ptr<CurlHttpClient> http_;      // outlives the scene; what is pending then is dropped unheard
  std::unique_ptr<DesktopHost> desktopHost_;  // outlives the scene, which holds its overlays and the bridge
  std::unique_ptr<HostCallRecorder> host_;    // the channel the bridge is given: desktopHost_, recorded
  std::unique_ptr<Scene> scene_;              // after the renderer: destroyed before it
  Main* main_ = nullptr;
  DrawList drawList_;  // reused every frame
  double time_ = 0;
  double carry_ = 0;  // real time not yet stepped while recording
  bool drawEveryFrame_ = true;
  bool quitRequested_ = false;
};

}  // namespace mervalo
