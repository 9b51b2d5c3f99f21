/*
 * Opens a resizable SDL window and turns SDL's event queue into WindowEvents with positions in
 * canvas units. An open window holds one count on SDL's video subsystem, which the destructor
 * gives back. pollEvents drains the queue through translate, which remembers between calls which
 * pointer is pressed and how far the wheel has moved, so events must be handled in the order they
 * arrive. A finger position passes from window fractions to window coordinates, then to drawable
 * pixels and through the letterbox; a mouse position joins at the second stage.
 */
#include "platform/sdl/sdl_window.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace mervalo {

std::unique_ptr<SdlWindow> SdlWindow::open(LogSink& log, const WindowOptions& options) {
  // The GL-backed window surface aborts the process on X servers without a GL driver: only ask for it when
  // an accelerated renderer is wanted.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, options.accelerated ? "1" : "0");
  // Stops SDL from making finger events out of the mouse, which would report one click twice.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // With this hint Android delivers its back key as SDLK_AC_BACK instead of acting on it itself.
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    log.write(std::string("Video not available: ") + SDL_GetError());
    return nullptr;
  }
  int w = options.width > 0 ? options.width : 540;
  int h = options.height > 0 ? options.height : 960;
  SDL_Rect usable{};
  if (options.fitScreen && SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
    // The 1.0 keeps a small window from growing. A 540x960 window on a usable area of 1366x720
    // gets min(1, 2.53, 0.75) = 0.75 and opens at 405x720. The lower bound of 1 below guards very
    // thin shapes, where truncation could give 0.
    const double shrink =
        std::min({1.0, static_cast<double>(usable.w) / w, static_cast<double>(usable.h) / h});
    w = std::max(1, static_cast<int>(w * shrink));
    h = std::max(1, static_cast<int>(h * shrink));
  }
  SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        w, h, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) {
    log.write(std::string("Window not created: ") + SDL_GetError());
    // No SdlWindow exists yet to do this in its destructor, so the count taken above is given back
    // here, after the error text has been read.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  return std::unique_ptr<SdlWindow>(new SdlWindow(window, options.accelerated));
}

SdlWindow::~SdlWindow() {
  // The window goes first, while the video subsystem it belongs to is still running.
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

double SdlWindow::refreshRate() const {
  SDL_DisplayMode mode{};
  const int display = SDL_GetWindowDisplayIndex(window_);
  if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
  return mode.refresh_rate;
}

void SdlWindow::size(int& width, int& height) const { SDL_GetWindowSize(window_, &width, &height); }

Letterbox SdlWindow::letterbox() const {
  int w = 0, h = 0;
  SDL_GetWindowSizeInPixels(window_, &w, &h);
  return fitCanvas(kReferenceCanvas, w, h);
}

// With a 540x960 window and a 1080x1920 drawable both ratios are 2, so an event at (270, 480)
// becomes pixel (540, 960), the middle. The letterbox is computed from the same pixel size; mixing
// the two units would shift every press. A zero window size falls back to a ratio of 1 instead of
// dividing by zero.
Vec2 SdlWindow::windowToCanvas(float x, float y) const {
  int w = 0, h = 0, pw = 0, ph = 0;
  SDL_GetWindowSize(window_, &w, &h);
  SDL_GetWindowSizeInPixels(window_, &pw, &ph);
  // On HiDPI screens events come in points and the drawable has more pixels.
  const float rx = w > 0 ? static_cast<float>(pw) / w : 1.0f;
  const float ry = h > 0 ? static_cast<float>(ph) / h : 1.0f;
  return fitCanvas(kReferenceCanvas, pw, ph).toCanvas({x * rx, y * ry});
}

// SDL reports touches as fractions of the window, 0 to 1, so they are scaled to window coordinates
// first.
Vec2 SdlWindow::fingerToCanvas(float nx, float ny) const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return windowToCanvas(nx * w, ny * h);
}

std::vector<WindowEvent> SdlWindow::pollEvents() {
  std::vector<WindowEvent> out;
  SDL_Event event;
  while (SDL_PollEvent(&event)) translate(event, out);
  return out;
}

void SdlWindow::translate(const SDL_Event& e, std::vector<WindowEvent>& out) {
  using K = WindowEventKind;
  // Taken before the switch changes either flag. It covers both devices, so a finger cannot start
  // a press while the mouse holds one, nor the other way round.
  const bool pointerDown = mouseDown_ || fingerDown_;
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
      // Touches come as finger events; their mouse copies would press twice.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || pointerDown) return;
      mouseDown_ = true;
      out.push_back({K::PointerDown, windowToCanvas(e.button.x, e.button.y), 0, 0});
      return;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) return;
      out.push_back({K::PointerMove, windowToCanvas(e.motion.x, e.motion.y), 0, 0});
      return;
    case SDL_MOUSEBUTTONUP:
      // A release without a press on record is dropped, such as one that arrives after a lost
      // focus has already cancelled the press.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_) return;
      mouseDown_ = false;
      out.push_back({K::PointerUp, windowToCanvas(e.button.x, e.button.y), 0, 0});
      return;
    case SDL_FINGERDOWN:
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID || pointerDown) return;
      fingerDown_ = true;
      // Later motion and release are matched against this id, so a second finger can neither move
      // nor end the first one's press.
      finger_ = e.tfinger.fingerId;
      out.push_back({K::PointerDown, fingerToCanvas(e.tfinger.x, e.tfinger.y), 0, 0});
      return;
    case SDL_FINGERMOTION:
      if (!fingerDown_ || e.tfinger.fingerId != finger_) return;
      out.push_back({K::PointerMove, fingerToCanvas(e.tfinger.x, e.tfinger.y), 0, 0});
      return;
    case SDL_FINGERUP:
      if (!fingerDown_ || e.tfinger.fingerId != finger_) return;
      fingerDown_ = false;
      out.push_back({K::PointerUp, fingerToCanvas(e.tfinger.x, e.tfinger.y), 0, 0});
      return;
    case SDL_KEYDOWN:
      // A held key gives one Back: its repeats fail this test and do not match the arrow branch
      // either.
      if (e.key.repeat == 0 && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK)) {
        out.push_back(WindowEvent{K::Back, {}, 0, 0});
      } else if (e.key.keysym.sym == SDLK_LEFT || e.key.keysym.sym == SDLK_RIGHT) {
        // A held arrow goes on turning, as a held key does anywhere.
        out.push_back(WindowEvent{K::Turn, {}, 0, 0, e.key.keysym.sym == SDLK_RIGHT ? 1 : -1});
      }
      return;
    case SDL_MOUSEWHEEL: {
      // Down or right is on, up or left is back; a touchpad's fractions add up to one step.
      const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      // SDL counts up as positive Y, hence the minus; the flip undoes a system's reversed
      // scrolling. Three moves of 0.4 up add up to -0.4, -0.8, -1.2, and the third sends a Turn of
      // -1.
      wheel_ += (e.wheel.preciseX - e.wheel.preciseY) * flip;
      if (std::abs(wheel_) >= 1) {
        out.push_back(WindowEvent{K::Turn, {}, 0, 0, wheel_ > 0 ? 1 : -1});
        // The excess is dropped, so one event turns at most one page, however large its step.
        wheel_ = 0;
      }
      return;
    }
    case SDL_QUIT:
      out.push_back(WindowEvent{K::Quit, {}, 0, 0});
      return;
    case SDL_APP_DIDENTERBACKGROUND:
      out.push_back(WindowEvent{K::Background, {}, 0, 0});
      return;
    case SDL_APP_DIDENTERFOREGROUND:
      out.push_back(WindowEvent{K::Foreground, {}, 0, 0});
      return;
    case SDL_WINDOWEVENT:
      if (e.window.windowID != SDL_GetWindowID(window_)) return;
      // SDL sends this one for size changes made by the program as well as by the user, unlike
      // SDL_WINDOWEVENT_RESIZED.
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        out.push_back({K::Resized, {}, e.window.data1, e.window.data2});
      } else if (e.window.event == SDL_WINDOWEVENT_MINIMIZED || e.window.event == SDL_WINDOWEVENT_HIDDEN) {
        out.push_back(WindowEvent{K::Background, {}, 0, 0});
      } else if (e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN) {
        out.push_back(WindowEvent{K::Foreground, {}, 0, 0});
      } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && pointerDown) {
        // The release may never come to us now.
        mouseDown_ = fingerDown_ = false;
        out.push_back(WindowEvent{K::PointerCancel, {}, 0, 0});
      }
      return;
    default:
      return;
  }
}

}  // namespace mervalo
