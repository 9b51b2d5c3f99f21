// The bridge on a scene of its own, against a host that records every call and answers as the test says.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/services/host_channel.h"
#include "engine/services/log_sink.h"
#include "engine/services/prefs_store.h"
#include "game/bridge/cross_android_object.h"
#include "game/data/public.h"
#include "game/services/loading_screen.h"
#include "game/services/scene_flow.h"
#include "game/services/ui_wait.h"
#include "testing/game/bridge_doubles.h"

namespace mervalo::testing {

// A host that finds its activity (unless told not to) and writes down each call as "method(arg,arg)".
class FakeHost final : public HostChannel {
 public:
  bool attach(std::string& error) override {
    if (!attachable) error = "no class corvane/SdkActivity";
    return attachable;
  }
  HostResult call(std::string_view method, std::span<const HostArg> args) override {
    std::string line(method);
    line += '(';
    for (std::size_t i = 0; i < args.size(); ++i) {
      if (i > 0) line += ',';
      if (const auto* s = std::get_if<std::string>(&args[i])) line += '"' + *s + '"';
      if (const auto* n = std::get_if<int>(&args[i])) line += std::to_string(*n);
      if (const auto* f = std::get_if<float>(&args[i])) line += std::to_string(*f) + "f";
    }
    calls.push_back(line + ')');
    if (std::string(method) == "getCountry") return {true, country, ""};
    if (std::string(method) == "getAF") {
      if (statusOnPoll) inbox.post({"OnAppsFlyerReturnStatus", *statusOnPoll});
      return {true, afAnswer, ""};
    }
    if (throwing == method) return HostResult::failed("java.lang.IllegalStateException");
    return {};
  }
  std::vector<HostMessage> takeMessages() override { return inbox.takeAll(); }

  int count(std::string_view prefix) const {
    return static_cast<int>(std::count_if(calls.begin(), calls.end(),
                                          [&](const std::string& c) { return c.starts_with(prefix); }));
  }

  bool attachable = true;
  std::optional<std::string> country = "LANG_US";
  std::optional<std::string> afAnswer = "";
  std::optional<std::string> statusOnPoll;  // the attribution status the host reports at a poll
  std::string throwing;
  std::vector<std::string> calls;
  HostInbox inbox;
};

class BridgeTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60;

  BridgeTest() { pub.bind(&prefs, nullptr, &log); }

  // The bridge started on its first frame; `hostless` is the desktop editor (no host at all).
  CrossAndroidObject& start(bool debug = false, bool hostless = false) {
    Node& waitNode = scene.root().createChild("UIWait");
    wait = &waitNode.addComponent<UIWait>();
    waitNode.setActive(false);
    bridge =
        &scene.root().addComponent<CrossAndroidObject>(pub, flow, hostless ? nullptr : &host, log, debug);
    bridge->setScreens(*wait, loadingLookup());
    scene.update(kFrame);
    return *bridge;
  }
  // The fake loading screen while `loadingShown` says it is up.
  CrossAndroidObject::LoadingLookup loadingLookup() {
    return [this]() -> LoadingScreen* { return loadingShown ? &loading : nullptr; };
  }
  void run(double seconds) {
    for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5); i < n; ++i) scene.update(kFrame);
  }
  // A requester that writes down what it hears under its own name.
  CrossAndroidObject::Result requester(const std::string& name) {
    return [this, name](VideoOutcome result) {
      heard.push_back(name + ":" + std::string(videoOutcomeName(result)));
    };
  }
  bool logged(const std::string& line) const {
    return std::count(log.lines().begin(), log.lines().end(), line) > 0;
  }

  MemoryPrefsStore prefs;
  MemoryLog log;
  Public pub;  // the run's state, before the scene whose bridge refers to it
  FakeHost host;
  FakeLoading loading;
  bool loadingShown = true;
  FakeSceneFlow flow;
  Scene scene;
  CrossAndroidObject* bridge = nullptr;
  UIWait* wait = nullptr;
  std::vector<std::string> heard;
};

}  // namespace mervalo::testing
