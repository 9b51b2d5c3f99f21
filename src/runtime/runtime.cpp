#include "runtime/runtime.h"

#include "engine/scene/scene.h"
#include "engine/services/http_client.h"
#include "engine/services/log_sink.h"
#include "engine/services/random.h"
#include "game/bridge/cross_android_object.h"
#include "game/data/public.h"
#include "game/economy/main_bg.h"
#include "game/root/back_navigation.h"
#include "game/root/game_root.h"
#include "game/services/game_context.h"
#include "game/shell/main.h"
#include "runtime/host_call_recorder.h"
#include "runtime/script_recorder.h"

namespace mervalo {

std::unique_ptr<Runtime> Runtime::create(const RuntimeServices& services, std::string& error) {
  if (!services.resources) {
    error = "the runtime needs the assets (no resources given)";
    return nullptr;
  }
  if (!services.prefs) {
    error = "the runtime needs a preference store (none given)";
    return nullptr;
  }
  return std::unique_ptr<Runtime>(new Runtime(services));
}

Runtime::Runtime(const RuntimeServices& services) : services_(services) {
  if (!services_.log) services_.log = &NullLog::instance();
  random_ = std::make_unique<Random>(services_.seed);
  if (services_.host) host_ = std::make_unique<HostCallRecorder>(*services_.host);
  scene_ = std::make_unique<Scene>(SceneServices{services_.renderer, services_.text, random_.get()});

  GameContext context;
  context.prefs = services_.prefs;
  context.log = services_.log;
  context.resources = services_.resources;
  context.random = random_.get();
  context.audio = services_.audio;
  context.today = services_.today;
  context.http = services_.http;
  context.timeServer = services_.addresses.timeServer;
  context.privacyUrl = services_.addresses.privacyUrl;
  context.termsUrl = services_.addresses.termsUrl;
  context.quitApplication = [this] { quitRequested_ = true; };
  context.host = host_.get();
  context.shaper = services_.shaper;
  context.debugBridge = services_.debugBridge;
  game_ = std::make_unique<GameRoot>(*scene_, context);
  main_ = &game_->main();
}

// The scene goes first: its components refer to the state the game's root owns.
Runtime::~Runtime() { scene_.reset(); }

void Runtime::step(float dt) {
  // What waits for another program's lock on the store goes to disk as soon as the lock is gone, paused
  // or not, and not only with the next change.
  services_.prefs->retry();
  if (paused_) return;
  // Nothing of the game runs before the stored record is read: a store locked at start would otherwise
  // read first values and write them over the player's saves.
  if (!services_.prefs->ready()) return;
  time_ += dt;
  if (services_.recorder) services_.recorder->frame();
  if (services_.http) services_.http->poll();  // replies land between frames, before the scene sees this one
  if (host_) host_->advance(dt);
  deliverHostMessages();
  scene_->update(dt);
}

void Runtime::draw() {
  if (!services_.renderer) return;
  drawList_.commands.clear();
  scene_->buildDrawList(drawList_);
  services_.renderer->draw(drawList_);
}

// The host's callbacks reach the bridge between frames, in the order the host sent them.
void Runtime::deliverHostMessages() {
  if (!host_) return;
  for (const HostMessage& message : host_->takeMessages()) {
    if (CrossAndroidObject* started = bridge())
      started->receive(message);
    else
      services_.log->write("Host callback " + message.method + " came before the bridge started; dropped");
  }
}

void Runtime::pointerDown(Vec2 canvas) {
  if (services_.recorder) services_.recorder->pointerDown(canvas);
  scene_->pointerDown(canvas);
}
void Runtime::pointerMove(Vec2 canvas) {
  if (services_.recorder) services_.recorder->pointerMove(canvas);
  scene_->pointerMove(canvas);
}
void Runtime::pointerUp(Vec2 canvas) {
  if (services_.recorder) services_.recorder->pointerUp(canvas);
  scene_->pointerUp(canvas);
}

bool Runtime::back() {
  if (services_.recorder) services_.recorder->back();
  return goBack(*main_);
}

bool Runtime::turnPage(int step) {
  if (services_.recorder) services_.recorder->turn(step);
  return turnLevelSelectPage(*main_, step);
}

int Runtime::levelSelectPage() const { return mervalo::levelSelectPage(*main_); }

void Runtime::pause() {
  if (paused_) return;
  if (services_.recorder) services_.recorder->pause();
  paused_ = true;
}

void Runtime::resume() {
  if (!paused_) return;
  paused_ = false;
  if (services_.recorder) services_.recorder->resume();
  // The phone may have lain in a pocket for hours: the energy clock asks the server again at once, and the
  // units regained meanwhile show with the reply rather than an hour of play later.
  if (MainBG* bar = main_->topBar()) bar->askServerTime();
}

Public& Runtime::state() { return game_->state(); }

CrossAndroidObject* Runtime::bridge() { return game_->bridge(); }

}  // namespace mervalo
