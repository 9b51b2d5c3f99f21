// The game's bridge on the JNI channel against the Java double: what the host receives, in which Java
// types and when, and the host's callbacks coming back through the native method between frames.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/services/log_sink.h"
#include "engine/services/prefs_store.h"
#include "game/bridge/cross_android_object.h"
#include "game/data/public.h"
#include "game/services/ui_wait.h"
#include "jni_fixture.h"
#include "platform/jni/jni_host_channel.h"
#include "testing/game/bridge_doubles.h"

namespace mervalo {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using testing::HostDouble;
using testing::testVm;
using Calls = std::vector<std::string>;

using testing::FakeLoading;
using testing::FakeSceneFlow;

// Tests call start() first, which builds the channel, scene and bridge, then step time with
// frame() or run(). Host callbacks queue in the channel until the next frame.
class BridgeOverJni : public testing::JniTest {
 protected:
  static constexpr float kFrame = 1.0f / 60;

  void SetUp() override {
    JniTest::SetUp();
    pub.bind(&prefs, nullptr, &log);
  }
  // The scene goes first, while its channel is still alive, so whatever its end does in Java is
  // covered by the base class's check for pending exceptions and VM warnings.
  void TearDown() override {
    scene.reset();
    JniTest::TearDown();
  }

  // A fresh scene whose bridge starts on its first frame, on a channel to `classes`.
  CrossAndroidObject& start(JniHostClasses classes = {}) {
    scene.reset();  // the bridge goes before its channel
    channel = std::make_unique<JniHostChannel>(testVm(), std::move(classes));
    // New counters for each start, so tests that start repeatedly can expect one close or one logo
    // per round. log and heard are kept.
    loading = {};
    scene = std::make_unique<Scene>();
    Node& waitNode = scene->root().createChild("UIWait");
    wait = &waitNode.addComponent<UIWait>();
    waitNode.setActive(false);
    bridge = &scene->root()
                  .createChild("CrossAndroidObject")
                  .addComponent<CrossAndroidObject>(pub, flow, channel.get(), log);
    bridge->setScreens(*wait, [this]() -> LoadingScreen* { return &loading; });
    frames = 0;
    frame();
    return *bridge;
  }
  // One frame as the game runs it: the host's callbacks first, then the scene.
  void frame() {
    // Messages sent while the scene updates are taken in the next frame, not this one.
    for (const HostMessage& message : channel->takeMessages()) bridge->receive(message);
    scene->update(kFrame);
    ++frames;
  }
  void run(double seconds) {
    // The half rounds to the nearest frame: 14.9 * 60 may come out just under 894 and would lose a
    // frame in the cast.
    for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5); i < n; ++i) frame();
  }
  // Counts frames since start() and includes its first one, so it reads 1/60 right after start().
  double now() const { return frames / 60.0; }
  CrossAndroidObject::Result requester(const std::string& name) {
    return [this, name](VideoOutcome result) {
      heard.push_back(name + ":" + std::string(videoOutcomeName(result)));
    };
  }
  bool logged(const std::string& line) const {
    return std::find(log.lines().begin(), log.lines().end(), line) != log.lines().end();
  }

  MemoryPrefsStore prefs;
  MemoryLog log;
  FakeLoading loading;
  FakeSceneFlow flow;
  // The bridge is given a raw pointer to the channel, so the channel stands before the scene and
  // is destroyed after it.
  std::unique_ptr<JniHostChannel> channel;
  Public pub;  // the run's state, before the scene whose bridge refers to it
  std::unique_ptr<Scene> scene;
  CrossAndroidObject* bridge = nullptr;
  UIWait* wait = nullptr;
  int frames = 0;
  std::vector<std::string> heard;
};

TEST_F(BridgeOverJni, Start_AsksTheCountryThenPollsAtZeroThreeSixNineTwelveAndGivesUpAtFifteen) {
  start();
  EXPECT_TRUE(logged("Android"));
  EXPECT_TRUE(logged("Got Android SDK"));
  EXPECT_TRUE(logged("Country: LANG_US"));
  EXPECT_THAT(HostDouble::takeCalls(), ElementsAre("getCountry()"));
  // When each call reached Java, in seconds of game time.
  std::vector<double> polls;
  double gaveUp = -1;
  // Runs well past 15 s, so a poll or a second timeout event after giving up is caught as well.
  // Taking the calls after each frame stamps them with the frame that made them.
  while (now() < 40) {
    frame();
    for (const std::string& call : HostDouble::takeCalls()) {
      if (call == "getAF()")
        polls.push_back(now());
      else if (call == R"(LogEventWithVersionCode("mervalo_loading_timeout"))" && gaveUp < 0)
        gaveUp = now();
      else
        ADD_FAILURE() << "unexpected call " << call << " at " << now();
    }
  }
  const double expected[] = {0, 3, 6, 9, 12};
  ASSERT_EQ(polls.size(), std::size(expected));
  // The tolerance is three frames. The first poll comes after the frame that asked for the
  // country, so at 2/60 s, about 0.033, at the earliest.
  for (std::size_t i = 0; i < polls.size(); ++i) EXPECT_NEAR(polls[i], expected[i], 0.05) << "poll " << i;
  EXPECT_NEAR(gaveUp, 15, 0.05);
  EXPECT_EQ(loading.closes, 1);
}

TEST_F(BridgeOverJni, Start_ANullAnswerFromJavaStopsThePolls) {
  // Null differs from the double's default "", which keeps the polls going: after null there is
  // neither a second getAF nor the timeout that would close the loading screen.
  HostDouble::setAF(std::nullopt);
  start();
  run(30);
  EXPECT_THAT(HostDouble::takeCalls(), ElementsAre("getCountry()", "getAF()"));
  EXPECT_EQ(loading.closes, 0) << "only a status can end the check now";
  HostDouble::send(u"OnAppsFlyerReturnStatus", u"0");
  frame();
  EXPECT_EQ(loading.closes, 1);
}

struct CountryCase {
  const char* name;
  std::optional<std::u16string> code;
  std::optional<std::string> stored;
  const char* key;
};

// Codes are matched as they are: lower case and full-width letters fall back to "America", as null
// does.
TEST_F(BridgeOverJni, Country_TheCodeFromJavaPicksTheKeyUnlessThePlayerChoseOne) {
  const CountryCase cases[] = {
      {"French", u"LANG_FR", std::nullopt, "France"},
      {"Brazil's code", u"LANG_PT", std::nullopt, "Brazil"},
      {"lower case", u"lang_fr", std::nullopt, "America"},
      {"null", std::nullopt, std::nullopt, "America"},
      {"not ascii", u"LANG_ＦＲ", std::nullopt, "America"},
      {"stored choice wins", u"LANG_FR", "Japan", "Japan"},
  };
  for (const CountryCase& c : cases) {
    SCOPED_TRACE(c.name);
    // All rounds share one store, so a saved language must not carry over into the next.
    prefs.deleteAll();
    if (c.stored) prefs.setString("Language", *c.stored);
    HostDouble::setCountry(c.code);
    start();
    EXPECT_EQ(pub.Language, c.key);
    EXPECT_EQ(loading.logos, 1);
  }
  HostDouble::takeCalls();
}

TEST_F(BridgeOverJni, Calls_ReachJavaWithTheAgreedTypesValuesAndPrefixes) {
  start();
  HostDouble::takeCalls();
  // Names get the prefix with a single underscore: "level_play7" becomes "mervalo_level_play7",
  // and "_balance_display" does not end up with two.
  bridge->logEvent("level_play7", "");
  bridge->logEventWithVersionCode("_balance_display");
  bridge->logEventForTrackLuckBalance(50, 1.25f);
  bridge->logEventForTrackLevel(12);
  bridge->showInterstitialAd();
  bridge->showRewardedVideo(requester("A"));
  bridge->webPageShow("https://mervalo.example/privacy");
  EXPECT_THAT(HostDouble::takeCalls(),
              ElementsAre(R"(LogEvent("mervalo_level_play7",""))",
                          R"(LogEventWithVersionCode("mervalo_balance_display"))",
                          "LogEventForTrackLuckBalance(50,1.25f)", "LogEventForTrackLevel(12)",
                          "showInterstitialAd(2)", "showRewardedVideo(0)",
                          R"(webPageShow("https://mervalo.example/privacy"))"));
  // Failed host calls are logged with the word "failed", so this catches one that the list of
  // calls would not show.
  for (const std::string& line : log.lines()) EXPECT_THAT(line, ::testing::Not(HasSubstr("failed"))) << line;
}

TEST_F(BridgeOverJni, Rewarded_TheHostsCallbacksComeBackThroughTheNativeMethod) {
  HostDouble::reply(u"showRewardedVideo", u"ShowLoadingRewardVideoWindow", u"");
  start();
  bridge->showRewardedVideo(requester("A"));
  EXPECT_FALSE(bridge->isShowRewardAD) << "the callback waits for the frame loop";
  frame();
  EXPECT_TRUE(bridge->isShowRewardAD);
  EXPECT_TRUE(wait->opened());
  // Both callbacks wait in the queue and are handled within one frame; the requester hears a
  // single result.
  HostDouble::send(u"HideLoadingRewardVideoWindow", u"");
  HostDouble::send(u"WatchRewardVideoComplete", u"");
  frame();
  EXPECT_FALSE(bridge->isShowRewardAD);
  EXPECT_FALSE(wait->opened());
  EXPECT_EQ(heard, Calls{"A:succeed"});
}

TEST_F(BridgeOverJni, Rewarded_AWindowThatNeverHidesIsTakenDownAfterFifteenSeconds) {
  HostDouble::reply(u"showRewardedVideo", u"ShowLoadingRewardVideoWindow", u"");
  HostDouble::reply(u"hideLoadingRewardVideoWindow", u"HideLoadingRewardVideoWindow", u"");
  HostDouble::setAF(std::nullopt);  // no attribution timeout in the way
  start();
  run(1);
  HostDouble::takeCalls();
  bridge->showRewardedVideo(requester("A"));
  // These 894 frames end just short of the limit; the 12 that follow reach 15.1 s after the
  // request.
  run(14.9);
  EXPECT_TRUE(heard.empty());
  run(0.2);
  EXPECT_EQ(heard, Calls{"A:fail"});
  // The bridge gives up during an update, so the host's answer can only be handled in a later
  // frame.
  frame();
  EXPECT_FALSE(bridge->isShowRewardAD) << "the host's answer to hideLoadingRewardVideoWindow arrived";
  EXPECT_THAT(HostDouble::takeCalls(), ElementsAre("showRewardedVideo(0)", "hideLoadingRewardVideoWindow()"));
}

TEST_F(BridgeOverJni, Attribution_AStatusFromJavaDecidesCashModeAndEndsThePolls) {
  start();
  // Stops between the polls at 0 and 3 s, so getAF has been called once when the status arrives.
  run(2);
  HostDouble::send(u"OnAppsFlyerReturnStatus", u"1");
  frame();
  EXPECT_TRUE(pub.isWangzhuan);
  EXPECT_TRUE(logged("safe"));
  EXPECT_EQ(loading.closes, 1);
  // Passes the times of the remaining polls and of the timeout; neither may reach Java.
  run(20);
  EXPECT_THAT(HostDouble::takeCalls(), ElementsAre("getCountry()", "getAF()"));
  HostDouble::send(u"Bogus", u"");
  frame();
  EXPECT_TRUE(logged("Host callback Bogus is unknown; ignored"));
}

// A host that does not keep the contract: the bridge logs the error and never calls it, whatever the game
// does afterwards.
struct BrokenHostCase {
  const char* name;
  JniHostClasses classes;
  // Drops the activity object while the class names stay right.
  bool dropActivity;
  const char* reason;
};

TEST_F(BridgeOverJni, Start_ABrokenHostIsLoggedAndNeverCalled) {
  const BrokenHostCase cases[] = {
      {"class missing",
       {"corvane/NoSuchActivity", "mervalo/GameBridge"},
       false,
       "no class corvane.NoSuchActivity"},
      {"field missing", {"corvane/NoActivityField", "mervalo/GameBridge"}, false, "no static field"},
      {"activity null", {}, true, "corvane.SdkActivity.activity is null"},
      {"methods missing",
       {"corvane/PartialActivity", "mervalo/GameBridge"},
       false,
       "lacks the instance methods"},
  };
  for (const BrokenHostCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Comes before dropActivity, since a reset makes a new activity. The log and heard are emptied
    // by hand because start() leaves them.
    HostDouble::reset();
    if (c.dropActivity) HostDouble::dropActivity();
    log.take();
    heard.clear();
    start(c.classes);
    const std::vector<std::string> lines = log.lines();
    const auto error =
        std::find(lines.begin(), lines.end(), "CrossAndroid:Init error! corvaneActivityName was wrong");
    ASSERT_NE(error, lines.end());
    ASSERT_NE(error + 1, lines.end());
    EXPECT_THAT(error[1], HasSubstr(c.reason));
    EXPECT_FALSE(bridge->hasActivity());
    bridge->logEvent("dualgiftcard_click", "");
    bridge->logEventWithVersionCode("_balance_display");
    bridge->logEventForTrackLuckBalance(50, 1.0f);
    bridge->showInterstitialAd();
    // The requester still gets an answer, a fail, though nothing goes to Java.
    bridge->showRewardedVideo(requester("A"));
    bridge->webPageShow("https://mervalo.example/terms");
    // Long enough to pass the 15 s after which the loading screen is closed without a status.
    run(20);
    EXPECT_EQ(HostDouble::takeCalls(), Calls{});
    EXPECT_EQ(heard, Calls{"A:fail"});
    EXPECT_EQ(pub.Language, "America");
    EXPECT_EQ(loading.closes, 1) << "the loading screen is not held up";
  }
}

TEST_F(BridgeOverJni, Calls_AJavaExceptionIsLoggedAndTheGameGoesOn) {
  HostDouble::throwIn(u"getCountry");
  start();
  // The exception must be cleared as well as logged, or JniTest::TearDown would find it pending.
  EXPECT_TRUE(
      logged("Host call getCountry failed: getCountry threw java.lang.IllegalStateException: "
             "getCountry failed in the host"));
  EXPECT_EQ(pub.Language, "America");
  HostDouble::throwIn(u"showInterstitialAd");
  bridge->showInterstitialAd();
  EXPECT_TRUE(
      logged("Host call showInterstitialAd failed: showInterstitialAd threw "
             "java.lang.IllegalStateException: showInterstitialAd failed in the host"));
  // Four seconds cover the polls at 0 and 3 s but not the one at 6, hence two getAF calls. The
  // calls that threw are still recorded.
  run(4);
  EXPECT_THAT(HostDouble::takeCalls(),
              ElementsAre("getCountry()", "showInterstitialAd(2)", "getAF()", "getAF()"))
      << "the polls go on";
}

}  // namespace
}  // namespace mervalo
