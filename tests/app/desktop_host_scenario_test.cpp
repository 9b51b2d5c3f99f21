// The real game, headless, with the desktop host the flags describe: what the player and the scripted
// mode see of the country, the attribution status and the adverts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "app/headless_game.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "game/bridge/cross_android_object.h"
#include "platform/desktop_host/desktop_host.h"
#include "runtime/game_script_target.h"
#include "runtime/script_runner.h"

namespace mervalo {
namespace {

namespace fs = std::filesystem;

// Runs the headless game with different desktop host options and checks what follows from them:
// the country, cash mode, adverts, the calls made to the host and the web pages asked for. A test
// sets its options in start(), lets game time pass with the target's waits, and then looks at
// three places: the script target's state, the recorded host calls, and the outcomes gathered in
// heard. Reading the host calls also empties their list, so where the reads stand in a test
// matters.
class DesktopHostScenario : public ::testing::Test {
 protected:
  void SetUp() override { dataDir = testing::freshDataDir(); }
  void TearDown() override {
    // The target works on the game it was built from, so it goes first. The folder is removed
    // last, when no game is using it.
    target.reset();
    app.reset();
    fs::remove_all(dataDir);
  }

  // May be called several times in one test: each call drops the old game and empties the folder,
  // so no saves or events carry over. The flags function changes the options before the game is
  // built. The list in heard is left alone, and a test that listens in a loop clears it itself.
  void start(const std::function<void(AppOptions&)>& flags = {}) {
    target.reset();
    app.reset();
    fs::remove_all(dataDir);
    AppOptions options = testing::headlessOptions(dataDir, 1);
    if (flags) flags(options);
    app = testing::startHeadlessGame(options);
    ASSERT_TRUE(app);
    target = std::make_unique<GameScriptTarget>(*app);
  }
  nlohmann::json state() { return target->state().value; }
  // Returns the calls since the last read and forgets them. A test that wants only the calls of
  // its own action reads once beforehand and drops the result.
  nlohmann::json calls() { return target->hostCalls().value["calls"]; }
  // A node that does not exist counts as not shown, so a window not yet built and a hidden one
  // look the same. An active node under an inactive parent is not shown either.
  bool shown(const std::string& path) {
    const Node* n = app->scene().find(path);
    return n && n->activeInHierarchy();
  }
  void frame() { target->wait(1.0 / 60); }
  // What a screen asking for a rewarded video hears, in order.
  void requestVideo() {
    ASSERT_NE(app->runtime().bridge(), nullptr);
    // The outcome is added whenever the bridge reports it, perhaps many frames later, so the list
    // also reveals a second answer to one request.
    app->runtime().bridge()->showRewardedVideo(
        [this](VideoOutcome r) { heard.emplace_back(videoOutcomeName(r)); });
  }
  std::vector<nlohmann::json> events() {
    std::vector<nlohmann::json> lines;
    // With no events file the stream reads nothing and the list is empty.
    std::ifstream in(dataDir / "events.jsonl");
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
  }

  fs::path dataDir;
  std::unique_ptr<GameApp> app;
  std::unique_ptr<GameScriptTarget> target;
  std::vector<std::string> heard;
};

TEST_F(DesktopHostScenario, TheCountryFlagChoosesTheCountryKey) {
  struct Case {
    const char* code;
    const char* key;
  };
  const Case cases[] = {
      {"LANG_JP", "Japan"},   {"LANG_PT", "Brazil"},
      {"LANG_FR", "France"},  {"LANG_fr", "America"},  // codes are compared as they are, case included
      {"LANG_US", "America"},
  };
  for (const Case& c : cases) {
    start([&](AppOptions& o) { o.country = c.code; });
    target->wait(12);
    EXPECT_EQ(state()["country"], c.key) << c.code;
    // Asking for the country is the first thing the game says to its host, ahead of the
    // attribution poll.
    EXPECT_EQ(calls()[0], (nlohmann::json{{"method", "getCountry"}, {"args", nlohmann::json::array()}}))
        << c.code;
  }
}

TEST_F(DesktopHostScenario, TheAttributionFlagDecidesCashModeAndWhenTheLoadingScreenMayClose) {
  struct Case {
    const char* attribution;
    bool wangzhuan;
    const char* sceneAt12;  // the boot ends at about 10 s; without a status the polls run out at 15 s
    int polls;
  };
  const Case cases[] = {
      {"0", false, "Main", 1},
      {"1", true, "Main", 1},
      {"none", false, "Loading", 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.attribution);
    start([&](AppOptions& o) { o.attribution = c.attribution; });
    // Just short of the 2 s the host takes to answer. With the next wait the clock stands at 12 s,
    // and after the one below at 18 s, past the 15 s at which the polls run out.
    target->wait(1.9);
    EXPECT_FALSE(state()["wangzhuan"]) << "the status comes 2 s after the first poll";
    target->wait(10.1);
    EXPECT_EQ(state()["scene"], c.sceneAt12);
    target->wait(6);
    const nlohmann::json s = state();
    EXPECT_EQ(s["scene"], "Main");
    EXPECT_EQ(s["wangzhuan"], c.wangzhuan);
    EXPECT_EQ(shown("Canvas/MainBG/Title/title_money"), c.wangzhuan) << "the top bar's money button";
    int polls = 0;
    // The comparison counts as 1 or 0, so this adds up the calls to getAF among all the calls
    // since the start.
    for (const auto& call : calls()) polls += call["method"] == "getAF";
    EXPECT_EQ(polls, c.polls);
  }
  // Without a status the game says twice that loading timed out: at the boot's end and when polls run out.
  int timeouts = 0;
  // start() empties the folder for each case, so the events file now holds only the last case, the
  // one without a status.
  for (const auto& e : events()) timeouts += e["args"] == nlohmann::json{"mervalo_loading_timeout"};
  EXPECT_EQ(timeouts, 2);
}

TEST_F(DesktopHostScenario, RewardedVideosReachTheRequesterAsTheAdsFlagSays) {
  for (const auto& [pattern, outcome] : {std::pair{"s", "succeed"}, std::pair{"f", "fail"}}) {
    SCOPED_TRACE(pattern);
    const std::string ads = pattern;
    start([&](AppOptions& o) { o.ads = ads; });
    heard.clear();
    target->wait(12);
    // Drops the calls made while booting, so the list checked further down holds the video request
    // alone.
    calls();
    requestVideo();
    target->wait(0.5);
    EXPECT_TRUE(shown("Canvas/UIWait")) << "the game's spinner while the video loads";
    // Now 1.5 s after the request: the one second of loading is over and the advert has taken the
    // spinner's place.
    target->wait(1);
    EXPECT_FALSE(shown("Canvas/UIWait"));
    EXPECT_TRUE(shown("Canvas/DesktopAdvert"));
    EXPECT_NE(target->tap("Canvas/UIMain/UI/btn_play").error.find("covered"), std::string::npos)
        << "the advert covers the game";
    EXPECT_NE(target->tap("Canvas/DesktopAdvert/btn_close").error, "")
        << "no close before the countdown ends";
    target->wait(5);
    EXPECT_EQ(heard, std::vector<std::string>{});
    EXPECT_EQ(target->tap("Canvas/DesktopAdvert/btn_close").error, "");
    // The tap is handled first and the outcome is looked for after one more frame.
    frame();
    EXPECT_EQ(heard, std::vector<std::string>{outcome});
    EXPECT_FALSE(shown("Canvas/DesktopAdvert"));
    EXPECT_EQ(calls(), (nlohmann::json::array({{{"method", "showRewardedVideo"}, {"args", {0}}}})));
    // Long enough to pass the 15 s limit on a video that does not load. A timer still running
    // after the outcome would add a second entry here.
    target->wait(20);
    EXPECT_EQ(heard, std::vector<std::string>{outcome}) << "one outcome per request";
  }
}

TEST_F(DesktopHostScenario, AVideoThatNeverLoadsFailsAfterFifteenSecondsWithTheSpinnerUpUntilTheHostHides) {
  start([](AppOptions& o) { o.ads = "n"; });
  target->wait(12);
  calls();
  requestVideo();
  // The two waits stand on either side of the 15 s limit, at 14.9 s and 15.1 s.
  target->wait(14.9);
  EXPECT_EQ(heard, std::vector<std::string>{});
  EXPECT_TRUE(shown("Canvas/UIWait"));
  target->wait(0.2);
  EXPECT_EQ(heard, std::vector<std::string>{"fail"});
  EXPECT_FALSE(shown("Canvas/UIWait")) << "the host took its window down when the game asked";
  EXPECT_FALSE(shown("Canvas/DesktopAdvert"));
  const nlohmann::json expected = nlohmann::json::array({
      {{"method", "showRewardedVideo"}, {"args", {0}}},
      {{"method", "hideLoadingRewardVideoWindow"}, {"args", nlohmann::json::array()}},
  });
  // Arrays compare in order, so this also fixes the sequence: the request first, and the game's
  // call to hide the loading window once it has given up.
  EXPECT_EQ(calls(), expected);
}

TEST_F(DesktopHostScenario, ManualAdvertsWaitForTheScriptsHostLines) {
  start([](AppOptions& o) { o.ads = "manual"; });
  target->wait(12);
  requestVideo();
  // Twice the 15 s limit of the test above, and still no failure: until the host says it is
  // loading, neither the spinner nor an outcome appears.
  target->wait(30);
  EXPECT_EQ(heard, std::vector<std::string>{});
  EXPECT_FALSE(shown("Canvas/UIWait"));

  EXPECT_EQ(target->host("ShowLoadingRewardVideoWindow", "").value,
            (nlohmann::json{{"ok", true}, {"known", true}}));
  EXPECT_TRUE(shown("Canvas/UIWait"));
  target->host("HideLoadingRewardVideoWindow", "");
  EXPECT_FALSE(shown("Canvas/UIWait"));
  EXPECT_EQ(target->host("WatchRewardVideoComplete", "").error, "");
  EXPECT_EQ(heard, std::vector<std::string>{"succeed"}) << "delivered at once, between frames";
}

TEST_F(DesktopHostScenario, TheDebugBridgeMakesNoHostCallsAndPaysVideosAtOnce) {
  start([](AppOptions& o) { o.debugBridge = true; });
  target->wait(12);
  EXPECT_EQ(state()["scene"], "Main");
  requestVideo();
  // No wait before this check: the outcome arrives inside the request itself.
  EXPECT_EQ(heard, std::vector<std::string>{"succeed"});
  app->runtime().bridge()->showInterstitialAd();
  target->wait(1);
  EXPECT_FALSE(shown("Canvas/DesktopInterstitial"));
  EXPECT_EQ(calls(), nlohmann::json::array());
  EXPECT_FALSE(fs::exists(dataDir / "events.jsonl"));
}

TEST_F(DesktopHostScenario, AnInterstitialCoversTheGameForThreeSeconds) {
  start();
  target->wait(12);
  calls();
  app->runtime().bridge()->showInterstitialAd();
  EXPECT_TRUE(shown("Canvas/DesktopInterstitial"));
  // The refusal names the node in the way, which shows that the interstitial is what stops the
  // tap.
  EXPECT_NE(target->tap("Canvas/UIMain/UI/btn_play").error.find("DesktopInterstitial"), std::string::npos);
  target->wait(3.1);
  EXPECT_FALSE(shown("Canvas/DesktopInterstitial"));
  EXPECT_EQ(target->tap("Canvas/UIMain/UI/btn_play").error, "");
  EXPECT_EQ(calls()[0], (nlohmann::json{{"method", "showInterstitialAd"}, {"args", {2}}}));
}

TEST_F(DesktopHostScenario, HostLinesReachTheBridgeAndSayWhetherItKnowsTheName) {
  start([](AppOptions& o) { o.attribution = "none"; });
  EXPECT_NE(target->host("OnAppsFlyerReturnStatus", "1").error, "") << "no bridge before the first frame";
  target->wait(1);
  // Reading the log empties it, so the later read holds only what the host lines below have
  // written.
  target->log();
  const char* known[] = {"ShowSplashLoading",
                         "WatchRewardVideoFail",
                         "ShowLoadingRewardVideoWindow",
                         "HideLoadingRewardVideoWindow",
                         "WatchRewardVideoComplete",
                         "OnAppsFlyerReturnStatus"};
  for (const char* name : known) {
    // The status callback is the one given a value here. The name is compared as a string because
    // comparing two char pointers would compare addresses.
    const CommandResult r = target->host(name, name == std::string("OnAppsFlyerReturnStatus") ? "1" : "");
    EXPECT_EQ(r.value, (nlohmann::json{{"ok", true}, {"known", true}})) << name;
  }
  const nlohmann::json lines = target->log().value["log"];
  for (const auto& line : lines)
    EXPECT_EQ(line.get<std::string>().find("unknown"), std::string::npos) << line;

  // An unknown name is still an accepted line: ok stays true and known is false, with a note in
  // the log.
  EXPECT_EQ(target->host("Ping", "").value, (nlohmann::json{{"ok", true}, {"known", false}}));
  EXPECT_EQ(target->log().value["log"], nlohmann::json::array({"Host callback Ping is unknown; ignored"}));

  // This makes 12 s in all. Without a status the loading screen would still be up then, as the
  // attribution test shows, so reaching the main scene is the work of the status sent above.
  target->wait(11);
  EXPECT_EQ(state()["scene"], "Main") << "the script's status ended the check";
  EXPECT_EQ(state()["wangzhuan"], true);
}

TEST_F(DesktopHostScenario, ScriptLinesAnswerWithTheCallsAndWhetherTheNameIsKnown) {
  start([](AppOptions& o) { o.country = "LANG_JP"; });
  std::istringstream script(
      "wait 0.05\nhost-calls\nhost OnAppsFlyerReturnStatus 1\nhost Ping now\nhost-calls\nwait 12\nstate\n");
  std::ostringstream out;
  EXPECT_EQ(runScript(*target, script, out), 0) << out.str();
  std::vector<std::string> lines;
  std::istringstream answers(out.str());
  for (std::string line; std::getline(answers, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 7u) << out.str();
  // The JSON library keeps an object's keys in alphabetical order, so args comes before method
  // whatever order they were set in, and the text can be compared as it is.
  EXPECT_EQ(lines[1], R"({"calls":[{"args":[],"method":"getCountry"},{"args":[],"method":"getAF"}]})");
  EXPECT_EQ(lines[2], R"({"known":true,"ok":true})");
  EXPECT_EQ(lines[3], R"({"known":false,"ok":true})");
  // Empty because the second line of the script has already read the calls, and neither host line
  // made the game call back.
  EXPECT_EQ(lines[4], R"({"calls":[]})");
  const nlohmann::json s = nlohmann::json::parse(lines[6]);
  EXPECT_EQ(s["country"], "Japan");
  EXPECT_EQ(s["wangzhuan"], true);
}

TEST_F(DesktopHostScenario, WebPagesOfAHeadlessRunAreRecordedNotOpened) {
  start();
  target->wait(1);
  app->runtime().bridge()->webPageShow("https://example.org/privacy");
  // Only the web address is expected in the record below. A file address is turned away before it
  // reaches the opener's list.
  app->runtime().bridge()->webPageShow("file:///etc/passwd");
  // The cast gives null for any other kind of opener, so the assertion proves the recording one is
  // in use before its list is read.
  auto* recorded = dynamic_cast<RecordingWebOpener*>(&app->desktopHost().opener());
  ASSERT_NE(recorded, nullptr) << "a headless run opens no browser";
  EXPECT_EQ(recorded->opened(), std::vector<std::string>{"https://example.org/privacy"});
}

}  // namespace
}  // namespace mervalo
