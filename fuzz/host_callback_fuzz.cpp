// The host activity's callbacks as the bridge receives them, in any order, with frames between and the
// game's own requests mixed in. One step a line:
//   start debug|hostless|detached   how the bridge starts (the first line only; else attached, no debug)
//   ~N                              N frames of 1/60 s
//   !reward                         the game asks for a rewarded video
//   !web ADDRESS                    the game opens a web page
//   METHOD<TAB>ARG or METHOD        a callback, as the host sends it
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/services/host_channel.h"
#include "engine/services/log_sink.h"
#include "engine/services/prefs_store.h"
#include "fresh_public.h"
#include "fuzz_lines.h"
#include "fuzz_target.h"
#include "game/bridge/cross_android_object.h"
#include "game/services/ui_wait.h"
#include "testing/game/bridge_doubles.h"

using namespace mervalo;

namespace {

// A host that finds its activity unless told not to, answers the country and the attribution check, and
// counts the calls it gets.
class RecordingHost final : public HostChannel {
 public:
  bool attach(std::string& error) override {
    if (!attachable) error = "no class corvane/SdkActivity";
    return attachable;
  }
  HostResult call(std::string_view method, std::span<const HostArg>) override {
    ++calls;
    if (method == "getCountry") return {true, std::string("LANG_US"), ""};
    if (method == "getAF") return {true, std::string(""), ""};
    return {};
  }
  std::vector<HostMessage> takeMessages() override { return {}; }
  bool attachable = true;
  int calls = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto input = fuzz::lines(fuzz::asText(data, size));
  MemoryPrefsStore prefs;
  MemoryLog log;
  const fuzz::FreshPublic fresh(prefs, log);

  RecordingHost host;
  testing::FakeLoading loading;
  testing::FakeSceneFlow flow;
  bool debug = false, hostless = false;
  std::size_t first = 0;
  if (!input.empty() && input[0].starts_with("start ")) {
    debug = input[0] == "start debug";
    hostless = input[0] == "start hostless";
    host.attachable = input[0] != "start detached";
    first = 1;
  }
  std::map<int, int> outcomes;  // request number -> outcomes it heard
  {
    Scene scene;
    Node& waitNode = scene.root().createChild("UIWait");
    UIWait& wait = waitNode.addComponent<UIWait>();
    waitNode.setActive(false);
    auto& bridge = scene.root().addComponent<CrossAndroidObject>(fresh.get(), flow,
                                                                 hostless ? nullptr : &host, log, debug);
    bridge.setScreens(wait, [&loading]() -> LoadingScreen* { return &loading; });
    scene.update(1.0f / 60);

    int frames = 0, requests = 0;
    for (std::size_t i = first; i < input.size() && i < first + 200; ++i) {
      const std::string_view line = input[i];
      if (line.starts_with("~")) {
        const int n = std::clamp(fuzz::numberOr(line.substr(1), 1), 0, 1200);
        for (int f = 0; f < n && frames < 20000; ++f, ++frames) scene.update(1.0f / 60);
      } else if (line == "!reward") {
        const int request = requests++;
        outcomes[request] = 0;
        bridge.showRewardedVideo([&outcomes, request](VideoOutcome result) {
          MERVALO_FUZZ_CHECK(result == VideoOutcome::Succeed || result == VideoOutcome::Fail);
          ++outcomes[request];
        });
      } else if (line.starts_with("!web ")) {
        bridge.webPageShow(std::string(line.substr(5)));
      } else {
        const std::size_t tab = line.find('\t');
        HostMessage message;
        message.method = std::string(line.substr(0, tab));
        if (tab != std::string_view::npos) message.arg = std::string(line.substr(tab + 1));
        bridge.receive(message);
      }
      for (const auto& [request, heard] : outcomes) MERVALO_FUZZ_CHECK(heard <= 1);
    }
    // Long enough for every time-out and poll to run out.
    for (int f = 0; f < 20 * 60; ++f) scene.update(1.0f / 60);
    for (const auto& [request, heard] : outcomes) MERVALO_FUZZ_CHECK(heard <= 1);
  }
  return 0;
}
