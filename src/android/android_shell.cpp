/*
 * Builds the runtime's services from the two folders and the surface size, then feeds frames and
 * touches to the runtime. The shell owns every service it creates here and lends it to the runtime
 * as a raw pointer, so the order of building and tearing down matters. A failed start returns
 * null, and the half-built shell frees what it had already made. Touches are mapped with the
 * surface size kept from creation.
 */
#include "android/android_shell.h"

#include "engine/services/prefs_store.h"
#include "platform/files/file_resources.h"
#include "platform/headless/silent_audio.h"
#include "platform/jni/jni_host_channel.h"
#include "platform/picture/letterbox.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/sqlite/sqlite_prefs_store.h"
#include "platform/text/font_text_rasterizer.h"
#include "shell_support/frame_shot.h"
#include "shell_support/shell_services.h"

namespace mervalo {

std::unique_ptr<AndroidShell> AndroidShell::create(JavaVM& vm, const AndroidShellOptions& options,
                                                   std::string& error) {
  // The constructor is private, so std::make_unique could not call it.
  std::unique_ptr<AndroidShell> shell(new AndroidShell());
  KeptLog& log = shell->log_;
  std::error_code ec;
  // With the error_code overload, a folder that is missing or can't be read gives false instead of
  // throwing.
  if (!std::filesystem::is_directory(options.assetsDir / "JSON", ec)) {
    error = "no assets (JSON folder) in " + options.assetsDir.string();
    return nullptr;
  }
  if (options.width <= 0 || options.height <= 0) {
    error = "the surface has no size";
    return nullptr;
  }
  shell->width_ = options.width;
  shell->height_ = options.height;
  shell->dataDir_ = options.dataDir;
  shell->resources_ = std::make_unique<FileResources>(options.assetsDir);
  shell->prefs_ = SqlitePrefsStore::open(options.dataDir, log);

  shell->text_ = FontTextRasterizer::openComplete(*shell->resources_, "fonts",
                                                  (options.assetsDir / "fonts").string(), error);
  // No message is set here, unlike for the renderer below: openComplete was handed `error` itself.
  if (!shell->text_) return nullptr;
  // The software renderer draws the surface's pixels; a phone's own renderer takes its place later.
  shell->renderer_ = SdlRenderer::createHeadless(*shell->resources_, log, options.width, options.height);
  if (!shell->renderer_) {
    error = "no renderer could be created";
    return nullptr;
  }
  shell->audio_ = std::make_unique<SilentAudio>(shell->resources_.get());
  shell->host_ = std::make_unique<JniHostChannel>(vm);

  // No time server yet: on a phone its requests will go through the host's network.
  RuntimeServices services = shellServices(log);
  services.renderer = shell->renderer_.get();
  services.audio = shell->audio_.get();
  services.text = shell->text_.get();
  services.prefs = shell->prefs_.get();
  services.host = shell->host_.get();
  services.resources = shell->resources_.get();
  shell->runtime_ = Runtime::create(services, error);
  if (!shell->runtime_) return nullptr;
  return shell;
}

// Defined here because the header only forward-declares the service types, and their unique_ptrs
// need complete types to delete them.
AndroidShell::~AndroidShell() { runtime_.reset(); }

bool AndroidShell::step(float dt) {
  runtime_->step(dt);
  runtime_->draw();
  // The frame that asks to quit is still drawn before false is returned.
  return !runtime_->quitRequested();
}

void AndroidShell::touch(TouchAction action, Vec2 pixels) {
  const Vec2 canvas = fitCanvas(kReferenceCanvas, width_, height_).toCanvas(pixels);
  switch (action) {
    case TouchAction::Down:
      runtime_->pointerDown(canvas);
      break;
    case TouchAction::Move:
      runtime_->pointerMove(canvas);
      break;
    case TouchAction::Up:
      runtime_->pointerUp(canvas);
      break;
    case TouchAction::Cancel:
      // Off the canvas, so that no button takes the release.
      runtime_->pointerUp({-1, -1});
      break;
  }
}

std::string AndroidShell::writeShot(const std::filesystem::path& path) {
  // Draws afresh without stepping, so the shot shows the present state and no game time passes.
  runtime_->draw();
  return writeFrameShot(path, renderer_->readOutput());
}

}  // namespace mervalo
