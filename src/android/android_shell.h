// The shell of a phone: an activity's data and asset folders and its surface turned into the runtime's
// services (the SQLite store in the data folder, file assets, the software renderer, silent audio, fonts,
// FriBidi, the host activity over JNI), and the activity's lifecycle and touches handed to the runtime.
// Driven by the natives of mervalo.GameActivityNative (game_activity_native.cpp).
#pragma once

#include <jni.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/geometry.h"
#include "platform/log/console_log.h"
#include "runtime/kept_log.h"
#include "runtime/runtime.h"
#include "runtime/script_shell.h"

namespace mervalo {

class AudioOut;
class FileResources;
class JniHostChannel;
class PrefsStore;
class SdlRenderer;
class TextRasterizer;

// A touch as Android's MotionEvent names its actions.
enum class TouchAction { Down = 0, Up = 1, Move = 2, Cancel = 3 };

struct AndroidShellOptions {
  std::filesystem::path dataDir;    // the app's own files folder: the store lives here
  std::filesystem::path assetsDir;  // where the game's assets were unpacked
  int width = 1080, height = 1920;  // the surface, in pixels
};

class AndroidShell final : public ScriptShell {
 public:
  // Null with `error` set when the game cannot start (no assets, no fonts). `vm` is the activity's and
  // outlives the shell.
  static std::unique_ptr<AndroidShell> create(JavaVM& vm, const AndroidShellOptions& options,
                                              std::string& error);
  ~AndroidShell() override;
  AndroidShell(const AndroidShell&) = delete;
  AndroidShell& operator=(const AndroidShell&) = delete;

  // One frame of `dt` seconds, drawn. False once the game asked to end: the activity finishes.
  bool step(float dt);
  // A touch at a point of the surface, in pixels; the letterbox maps it onto the canvas.
  void touch(TouchAction action, Vec2 pixels);
  // The back key. False when nothing took it: the activity finishes, as Android's default does.
  bool back() { return runtime_->back(); }
  void pause() { runtime_->pause(); }
  void resume() { runtime_->resume(); }

  Runtime& runtime() override { return *runtime_; }
  KeptLog& log() override { return log_; }
  std::string writeShot(const std::filesystem::path& path) override;
  std::optional<std::filesystem::path> dataDir() const override { return dataDir_; }

 private:
  AndroidShell() = default;

  ConsoleLog echo_;  // on a phone the system log takes its place; here, standard error
  KeptLog log_{&echo_};
  std::filesystem::path dataDir_;
  std::unique_ptr<FileResources> resources_;
  std::unique_ptr<PrefsStore> prefs_;
  std::unique_ptr<SdlRenderer> renderer_;
  std::unique_ptr<AudioOut> audio_;
  std::unique_ptr<TextRasterizer> text_;
  std::unique_ptr<JniHostChannel> host_;  // outlives the runtime, whose bridge calls through it
  std::unique_ptr<Runtime> runtime_;      // after every service it is built from: destroyed first
  int width_ = 0, height_ = 0;
};

}  // namespace mervalo
