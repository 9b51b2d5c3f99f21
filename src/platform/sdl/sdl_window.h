// The desktop (and phone) window and its input, turned into a plain list of events in canvas units so that
// the app's loop decides what they mean.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/services/log_sink.h"
#include "platform/picture/letterbox.h"

struct SDL_Window;
union SDL_Event;

namespace mervalo {

enum class WindowEventKind {
  PointerDown,  // pos: canvas units
  PointerMove,  // only while the pointer is down
  PointerUp,
  PointerCancel,  // the press was lost (focus went away): no click may follow
  Back,           // Esc, or the phone's back key
  Turn,           // step: -1 back a page, +1 on (the wheel, the left and right arrow keys)
  Quit,           // the window was closed or the process asked to stop
  Resized,        // width/height: the new size in window coordinates
  Background,     // the phone app went to the background, or the window was minimised or hidden ...
  Foreground,     // ... and came back (also sent when nothing was away: a window shown or un-maximised)
};

struct WindowEvent {
  WindowEventKind kind = WindowEventKind::Quit;
  Vec2 pos;
  int width = 0, height = 0;
  int step = 0;
  friend bool operator==(const WindowEvent&, const WindowEvent&) = default;
};

struct WindowOptions {
  std::string title = "mervalo";
  int width = 540, height = 960;
  // Shrinks the size, keeping its shape, to the screen's usable area: for a size remembered from a run on
  // a bigger screen.
  bool fitScreen = false;
  // The software rasterizer is safe everywhere (virtual X servers included); an accelerated one is opt-in.
  bool accelerated = false;
};

class SdlWindow {
 public:
  // Null (and a log line) when there is no video device.
  static std::unique_ptr<SdlWindow> open(LogSink& log, const WindowOptions& options = {});
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // Every event since the last call. One pointer at a time: the mouse, or the first finger down.
  std::vector<WindowEvent> pollEvents();

  // Window coordinates (as mouse events give them) to canvas units, through the letterbox.
  Vec2 windowToCanvas(float x, float y) const;
  Letterbox letterbox() const;  // in drawable pixels

  // The refresh rate of the display the window is on, in Hz; 0 when the system does not tell it.
  double refreshRate() const;
  // The window's size in window coordinates, as the next run can ask for it again.
  void size(int& width, int& height) const;

  SDL_Window* handle() const { return window_; }
  bool accelerated() const { return accelerated_; }

 private:
  SdlWindow(SDL_Window* window, bool accelerated) : window_(window), accelerated_(accelerated) {}
  void translate(const SDL_Event& event, std::vector<WindowEvent>& out);
  Vec2 fingerToCanvas(float nx, float ny) const;

  SDL_Window* window_;
  bool accelerated_;
  bool mouseDown_ = false;
  bool fingerDown_ = false;
  std::int64_t finger_ = 0;
  float wheel_ = 0;  // a touchpad's small steps, until they make a page
};

}  // namespace mervalo
