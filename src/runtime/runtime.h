// The running game, built from the services a shell hands it and driven by the shell: frames of game time,
// the player's pointer, the back button, page turns, pause and resume. It knows no platform: the desktop
// window, the JVM of a phone and the scripted mode all drive this one object.
#pragma once

#include <memory>
#include <string>

#include "engine/core/geometry.h"
#include "engine/render/renderer.h"
#include "runtime/runtime_services.h"

namespace mervalo {

class CrossAndroidObject;
class GameRoot;
class HostCallRecorder;
class Main;
class Public;
class Random;
class Scene;

class Runtime {
 public:
  // Null with `error` set when the services cannot make a game (no assets, no store).
  static std::unique_ptr<Runtime> create(const RuntimeServices& services, std::string& error);
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // One frame of `dt` seconds of game time: pending replies and host callbacks, then the scene. Game time
  // advances here only, and not at all while paused.
  void step(float dt);
  // Draws the current state with the renderer (nothing without one).
  void draw();
  // Game time since start.
  double time() const { return time_; }

  // The player's pointer, in canvas units.
  void pointerDown(Vec2 canvas);
  void pointerMove(Vec2 canvas);
  void pointerUp(Vec2 canvas);
  // The platform back button. False when nothing took it: the shell then ends the game.
  bool back();
  // A page turn of the level select: -1 back, +1 on. False when nothing turned.
  bool turnPage(int step);
  // The level select's page while it shows, else -1.
  int levelSelectPage() const;

  // The app left the screen (a phone's pause, a minimised window): game time stands still until resume,
  // and replies and host callbacks wait. Resuming asks the time server again, so energy regained meanwhile
  // shows at once.
  void pause();
  void resume();
  bool paused() const { return paused_; }

  // The game asked to end (the player refused consent): the shell stops driving it.
  bool quitRequested() const { return quitRequested_; }

  Scene& scene() { return *scene_; }
  const Scene& scene() const { return *scene_; }
  Main& main() { return *main_; }
  const Main& main() const { return *main_; }
  // The per-run state of the game (the record, the level data, the player's choices).
  Public& state();
  // The host bridge once it has started, else null.
  CrossAndroidObject* bridge();
  // Every call the game made into the host; null when the runtime has no host.
  HostCallRecorder* hostCalls() { return host_.get(); }

 private:
  explicit Runtime(const RuntimeServices& services);
  void deliverHostMessages();

  RuntimeServices services_;
  std::unique_ptr<Random> random_;
  std::unique_ptr<HostCallRecorder> host_;  // the channel the bridge is given: the shell's, recorded
  std::unique_ptr<GameRoot> game_;          // the run's state and loader: outlive the scene built over them
  std::unique_ptr<Scene> scene_;            // after the services it draws and logs with: destroyed first
  Main* main_ = nullptr;
  DrawList drawList_;  // reused every frame
  double time_ = 0;
  bool paused_ = false;
  bool quitRequested_ = false;
};

}  // namespace mervalo
