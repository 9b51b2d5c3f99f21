/*
 * Feeds synthetic SDL events into a real SdlWindow and checks what pollEvents makes of them. The
 * input tests push a burst through the fixture's helpers, poll once and compare the whole list, so
 * an extra, missing or reordered event fails them. The default window is 540x960 over a 1080x1920
 * canvas, hence expected pointer positions are twice the pushed pixels. Other tests cover the
 * opening size, resizing and drawing through a renderer made for the window.
 */
#include "platform/sdl/sdl_window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "draw_helpers.h"
#include "platform/files/file_resources.h"
#include "platform/sdl/sdl_renderer.h"

namespace mervalo {
namespace {

using K = WindowEventKind;

// log is declared before window, so it is destroyed after the window that was opened with it.
class Window : public ::testing::Test {
 protected:
  // The 0 keeps setenv from overwriting, so a driver already chosen in the environment wins over
  // offscreen. A skip in SetUp also keeps the test body from running, which is why the tests use
  // window without a null check.
  void SetUp() override {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    window = SdlWindow::open(log);
    if (!window) GTEST_SKIP() << "no video driver here";
    window->pollEvents();  // whatever opening the window queued
  }

  // SDL_PushEvent copies the event and returns 1 when it was queued, 0 when a filter dropped it. A
  // failed ASSERT leaves only this helper; the calling test carries on and is marked failed.
  void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1); }
  // Takes window pixels. SDL_Event is a union, so motion and button events have to be filled in
  // through their own members.
  void mouse(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.windowID = SDL_GetWindowID(window->handle());
      e.motion.which = which;
      e.motion.x = x;
      e.motion.y = y;
    } else {
      e.button.windowID = SDL_GetWindowID(window->handle());
      e.button.which = which;
      e.button.button = button;
      e.button.x = x;
      e.button.y = y;
    }
    push(e);
  }
  // Takes fractions of the window from 0 to 1, as SDL reports touches, not pixels: 0.5, 0.25 is
  // pixel 270, 240 and so canvas 540, 480.
  void finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    push(e);
  }
  void key(SDL_Keycode sym, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat;
    push(e);
  }

  MemoryLog log;
  std::unique_ptr<SdlWindow> window;
};

WindowEvent at(K kind, float x, float y) { return {kind, {x, y}, 0, 0}; }
WindowEvent plain(K kind) { return {kind, {}, 0, 0}; }

TEST_F(Window, OpensAtDefaultSizeWithScaledCanvas) {
  int w = 0, h = 0;
  SDL_GetWindowSize(window->handle(), &w, &h);
  EXPECT_EQ(w, 540);
  EXPECT_EQ(h, 960);
  EXPECT_STREQ(SDL_GetWindowTitle(window->handle()), "mervalo");
  EXPECT_TRUE(SDL_GetWindowFlags(window->handle()) & SDL_WINDOW_RESIZABLE);
  // 540 / 1080 and 960 / 1920 both give 0.5, so the canvas fills the window without bars and
  // middle maps to middle.
  EXPECT_FLOAT_EQ(window->letterbox().scale, 0.5f);
  EXPECT_EQ(window->windowToCanvas(270, 480), (Vec2{540, 960}));
}

TEST_F(Window, MousePressDragReleaseArriveInCanvasUnits) {
  mouse(SDL_MOUSEMOTION, 10, 10);  // hovering is not a drag
  mouse(SDL_MOUSEBUTTONDOWN, 100, 200);
  // The right button must add no second PointerDown, nor disturb the left press that is still
  // held.
  mouse(SDL_MOUSEBUTTONDOWN, 100, 200, 0, SDL_BUTTON_RIGHT);
  mouse(SDL_MOUSEMOTION, 110, 200);
  mouse(SDL_MOUSEBUTTONUP, 120, 210);
  // After the release a movement is hovering again, so the list ends with PointerUp.
  mouse(SDL_MOUSEMOTION, 130, 210);
  EXPECT_EQ(window->pollEvents(),
            (std::vector<WindowEvent>{at(K::PointerDown, 200, 400), at(K::PointerMove, 220, 400),
                                      at(K::PointerUp, 240, 420)}));
}

TEST_F(Window, TouchUsesFirstFingerOnlyAndIgnoresItsMouseCopies) {
  finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f);
  mouse(SDL_MOUSEBUTTONDOWN, 270, 240, SDL_TOUCH_MOUSEID);  // what SDL makes of the same touch
  finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f);                    // a second finger while the first is down
  finger(SDL_FINGERMOTION, 8, 0.8f, 0.8f);
  finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f);
  // Lifting the second finger must not end the press, which belongs to finger 7 until that one
  // lifts.
  finger(SDL_FINGERUP, 8, 0.8f, 0.8f);
  finger(SDL_FINGERUP, 7, 0.5f, 0.5f);
  EXPECT_EQ(window->pollEvents(),
            (std::vector<WindowEvent>{at(K::PointerDown, 540, 480), at(K::PointerMove, 540, 960),
                                      at(K::PointerUp, 540, 960)}));
}

TEST_F(Window, EscapeBackKeyAndQuitBecomeTheirEvents) {
  key(SDLK_ESCAPE);
  key(SDLK_ESCAPE, 1);  // held key repeating: one back only
  key(SDLK_AC_BACK);
  // A key without a meaning here yields no event at all.
  key(SDLK_SPACE);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  push(quit);
  EXPECT_EQ(window->pollEvents(), (std::vector<WindowEvent>{plain(K::Back), plain(K::Back), plain(K::Quit)}));
}

// Positive steps turn on, negative ones back.
WindowEvent turn(int step) { return {K::Turn, {}, 0, 0, step}; }

TEST_F(Window, ArrowKeysAndTheWheelTurnPages) {
  key(SDLK_RIGHT);
  key(SDLK_RIGHT, 1);  // held: it goes on turning
  key(SDLK_LEFT);
  key(SDLK_UP);
  const auto wheel = [this](float x, float y, Uint32 direction = SDL_MOUSEWHEEL_NORMAL) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.windowID = SDL_GetWindowID(window->handle());
    // Only the precise fields are set; the whole-number x and y stay 0, so the steps have to come
    // from the fractions.
    e.wheel.preciseX = x;
    e.wheel.preciseY = y;
    e.wheel.direction = direction;
    push(e);
  };
  wheel(0, -1);                         // down: on
  wheel(0, 1);                          // up: back
  wheel(1, 0);                          // right: on
  wheel(0, 1, SDL_MOUSEWHEEL_FLIPPED);  // "natural" scrolling: the same finger movement as down
  // The parts add up across events: -0.4 and -0.8 are short of a step, -1.2 passes one and gives
  // the single last turn(1).
  wheel(0, -0.4f);                      // a touchpad's fractions ...
  wheel(0, -0.4f);
  wheel(0, -0.4f);  // ... make one step
  EXPECT_EQ(window->pollEvents(), (std::vector<WindowEvent>{turn(1), turn(1), turn(-1), turn(1), turn(-1),
                                                            turn(1), turn(1), turn(1)}));
}

TEST(WindowSize, ARememberedSizeShrinksToTheScreenKeepingItsShape) {
  ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
  MemoryLog log;
  WindowOptions options;
  options.width = 4000;
  options.height = 8000;
  options.fitScreen = true;
  auto window = SdlWindow::open(log, options);
  if (!window) GTEST_SKIP() << "no video driver here";
  SDL_Rect usable{};
  ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0);
  int w = 0, h = 0;
  window->size(w, h);
  EXPECT_LE(w, usable.w);
  EXPECT_LE(h, usable.h);
  // 4000x8000 is twice as high as wide, and shrinking both sides by one factor keeps that; the
  // tolerance allows for rounding to whole pixels.
  EXPECT_NEAR(static_cast<double>(h) / w, 2.0, 0.01);

  window.reset();
  options.width = 300;
  options.height = 400;
  window = SdlWindow::open(log, options);
  ASSERT_TRUE(window);
  window->size(w, h);
  EXPECT_EQ(w, 300) << "a size that fits is kept";
  EXPECT_EQ(h, 400);
}

// A window out of sight is an app in the background: the game pauses until it shows again.
TEST_F(Window, MinimisingOrHidingIsBackgroundAndRestoringOrShowingIsForeground) {
  // Each pair leaves the foreground and comes back, so every window event here is a real change
  // and yields one event.
  for (Uint8 kind :
       {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN}) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(window->handle());
    e.window.event = kind;
    push(e);
  }
  EXPECT_EQ(window->pollEvents(), (std::vector<WindowEvent>{plain(K::Background), plain(K::Foreground),
                                                            plain(K::Background), plain(K::Foreground)}));
}

TEST_F(Window, LosingFocusMidPressCancelsIt) {
  mouse(SDL_MOUSEBUTTONDOWN, 100, 100);
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.windowID = SDL_GetWindowID(window->handle());
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  push(focus);
  mouse(SDL_MOUSEBUTTONUP, 100, 100);  // no release follows a cancelled press
  // The press at 100, 100 arrives doubled; the cancel carries no position, so it is compared with
  // zeros.
  EXPECT_EQ(window->pollEvents(),
            (std::vector<WindowEvent>{at(K::PointerDown, 200, 200), plain(K::PointerCancel)}));
}

TEST_F(Window, ResizeIsReportedAndTheMappingFollowsIt) {
  SDL_SetWindowSize(window->handle(), 1920, 1080);
  std::vector<WindowEvent> events = window->pollEvents();
  bool resized = false;
  // Resizing may queue other events too, so the test looks for one matching report instead of
  // comparing the list.
  for (const auto& e : events) resized |= e.kind == K::Resized && e.width == 1920 && e.height == 1080;
  EXPECT_TRUE(resized);
  // The scale is now 1080 / 1920 = 0.5625, the canvas 607.5 pixels wide and each side bar 656.25.
  // Pixel 656 must still map to exactly 0, and the centre's x gets a tolerance of 1 because a bar
  // of 656 whole pixels gives (960 - 656) / 0.5625 = 540.4. There are no bars above or below, so y
  // is held tighter.
  EXPECT_EQ(window->windowToCanvas(656, 0), (Vec2{0, 0}));
  const Vec2 centre = window->windowToCanvas(960, 540);
  EXPECT_NEAR(centre.x, 540, 1.0);
  EXPECT_NEAR(centre.y, 960, 1e-3);
}

TEST_F(Window, RendererDrawsIntoTheWindowAndReadsBackTheCanvas) {
  FileResources assets{"."};
  auto renderer = SdlRenderer::createForWindow(*window, assets, log);
  ASSERT_NE(renderer, nullptr);
  EXPECT_TRUE(renderer->software());
  EXPECT_EQ(renderer->windowToCanvas(270, 480), window->windowToCanvas(270, 480));
  DrawList list;
  list.clear = {0, 0, 1, 1};
  // Red covers the top left quarter of the canvas; the rest keeps the blue clear colour.
  list.commands.push_back(testing::quad({0, 0, 540, 960}, {1, 0, 0, 1}));
  renderer->draw(list);
  const PixelImage frame = renderer->readPixels();
  ASSERT_EQ(frame.width, 1080);
  EXPECT_EQ(testing::pixelAt(frame, 100, 100), (testing::Rgba{255, 0, 0, 255}));
  EXPECT_EQ(testing::pixelAt(frame, 800, 1500), (testing::Rgba{0, 0, 255, 255}));
  // readPixels gave the canvas at 1080 wide, this is the window's 540, where the red quarter ends
  // at 270, 480.
  const PixelImage shown = renderer->readOutput();
  ASSERT_EQ(shown.width, 540);
  EXPECT_EQ(testing::pixelAt(shown, 100, 100), (testing::Rgba{255, 0, 0, 255}));
  EXPECT_EQ(testing::pixelAt(shown, 400, 700), (testing::Rgba{0, 0, 255, 255}));
}

}  // namespace
}  // namespace mervalo
