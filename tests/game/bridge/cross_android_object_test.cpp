/*
 * Drives the bridge frame by frame against a host that records its calls, with receive() standing
 * for the host's callbacks. The tests follow the rewarded video from request to outcome, the polls
 * for an attribution status after the start, and the status that decides cash mode and closes the
 * loading screen. Others cover outgoing calls and the choice of country. The bridge does its start
 * on its first scene update, so host answers and stored preferences must be set before that, and
 * the times in the tests count from it.
 */
#include "game/bridge/cross_android_object.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "bridge_fixture.h"
#include "game/bridge/country_codes.h"

namespace mervalo {
namespace {

using testing::BridgeTest;

// A rewarded-video story: steps the player and the host take, and what each requester hears.
struct RewardCase {
  const char* name;
  std::vector<std::string> steps;  // "ask X", "show", "hide", "complete", "fail", "wait S"
  // Each entry reads "name:outcome", in the order the answers came.
  std::vector<std::string> heard;
  int videoCalls;  // showRewardedVideo(0) reaching the host
  int hideCalls;   // hideLoadingRewardVideoWindow() reaching the host
  bool spinnerUp;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case name where it
// would otherwise dump the bytes of the struct.
void PrintTo(const RewardCase& c, std::ostream* os) { *os << c.name; }

class BridgeReward : public BridgeTest, public ::testing::WithParamInterface<RewardCase> {};

// Plays one story step by step, then compares the totals at its end. The steps run without a frame
// between them except for "wait", so a story without waits takes place within a single frame and
// shows that the rules do not lean on time passing.
TEST_P(BridgeReward, EachRequesterHearsWhatTheHostAndTheTimeoutSay) {
  const RewardCase& c = GetParam();
  start();
  for (const std::string& step : c.steps) {
    std::istringstream words(step);
    std::string verb, arg;
    words >> verb >> arg;
    if (verb == "ask") bridge->showRewardedVideo(requester(arg));
    if (verb == "show") bridge->receive({"ShowLoadingRewardVideoWindow", ""});
    if (verb == "hide") bridge->receive({"HideLoadingRewardVideoWindow", ""});
    if (verb == "complete") bridge->receive({"WatchRewardVideoComplete", ""});
    if (verb == "fail") bridge->receive({"WatchRewardVideoFail", ""});
    // Runs whole frames at 60 a second, so the cases stay 0.1 s clear of a limit on either side
    // instead of hitting it exactly.
    if (verb == "wait") run(std::stod(arg));
  }
  EXPECT_EQ(heard, c.heard);
  EXPECT_EQ(host.count("showRewardedVideo(0)"), c.videoCalls);
  EXPECT_EQ(host.count("hideLoadingRewardVideoWindow()"), c.hideCalls);
  EXPECT_EQ(wait->opened(), c.spinnerUp);
  // The flag and the spinner must agree, since a request made while the window is up is dropped.
  EXPECT_EQ(bridge->isShowRewardAD, c.spinnerUp);
}

INSTANTIATE_TEST_SUITE_P(
    Stories, BridgeReward,
    ::testing::Values(
        RewardCase{"VideoWatched", {"ask A", "show", "hide", "complete"}, {"A:succeed"}, 1, 0, false},
        RewardCase{"VideoFailed", {"ask A", "show", "hide", "fail"}, {"A:fail"}, 1, 0, false},
        // One request stands at a time: taps before the host's window shows, and while it shows, are
        // dropped, and the first requester hears the one video.
        RewardCase{"TwoTapsBeforeTheWindow",
                   {"ask A", "ask B", "show", "ask C", "hide", "complete"},
                   {"A:succeed"},
                   1,
                   0,
                   false},
        RewardCase{"TwoTapsInOneFrame",
                   {"ask A", "ask B", "complete", "ask C", "fail"},
                   {"A:succeed", "C:fail"},
                   2,
                   0,
                   false},
        // A loading window nobody asked for is not shown: it would cover the game for good.
        RewardCase{"WindowNobodyAskedFor", {"show", "wait 3600"}, {}, 0, 0, false},
        // A request the host never answers is given up after two minutes, and another may be asked.
        RewardCase{"HostThatNeverAnswers",
                   {"ask A", "wait 119.9", "ask B", "wait 0.2", "ask C", "complete"},
                   {"A:fail", "C:succeed"},
                   2,
                   0,
                   false},
        RewardCase{"WindowThatNeverHides",
                   {"ask A", "show", "wait 14.9", "ask B", "wait 0.2", "ask C"},
                   {"A:fail"},
                   1,
                   1,
                   true},
        RewardCase{"HideThenLateOutcome",
                   {"ask A", "show", "hide", "wait 20", "complete"},
                   {"A:succeed"},
                   1,
                   0,
                   false},
        // A request hears one outcome at most: a repeated outcome, one after the timeout's "fail", and one
        // nobody asked for are host glitches and pay nothing.
        RewardCase{
            "OutcomeTwice", {"ask A", "show", "hide", "complete", "complete"}, {"A:succeed"}, 1, 0, false},
        RewardCase{"OutcomeAfterTheTimeout",
                   {"ask A", "show", "wait 15.1", "complete", "hide", "fail"},
                   {"A:fail"},
                   1,
                   1,
                   false},
        RewardCase{"OutcomeWithNothingAsked", {"complete", "fail"}, {}, 0, 0, false},
        // The timeout only acts while the window shows; without one, the host's outcome is still awaited.
        RewardCase{"NoWindowNoTimeout", {"ask A", "wait 15.1", "complete"}, {"A:succeed"}, 1, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The reward stories show that a stray outcome reaches no requester; this one checks that it
// leaves a line in the log as well, naming the callback.
TEST_F(BridgeTest, Reward_GlitchesAreLoggedNotPaid) {
  start();
  bridge->receive({"WatchRewardVideoComplete", ""});
  EXPECT_TRUE(logged("WatchRewardVideoComplete with no rewarded video waiting; ignored"));
}

// Follows a start that gets no status at all: the host answers each poll with an empty string,
// which keeps the polling going, whereas a null answer would end it.
TEST_F(BridgeTest, Start_FindsTheActivityAsksTheCountryThenPollsTheAttributionEveryThreeSeconds) {
  start();
  EXPECT_TRUE(logged("Android"));
  EXPECT_TRUE(logged("Got Android SDK"));
  EXPECT_TRUE(bridge->hasActivity());
  EXPECT_EQ(host.count("getCountry()"), 1);
  EXPECT_EQ(loading.logos, 1);
  // The first poll waits for a frame after the start, then one every 3 s: 0, 3, 6, 9 and 12 s.
  EXPECT_EQ(host.count("getAF()"), 0);
  // Poll times in seconds. Each run ends 0.05 s past its mark, and now carries that margin along,
  // so the rounding to whole frames cannot put a check ahead of its poll.
  const double at[] = {0.02, 3, 6, 9, 12};
  double now = 0;
  for (int poll = 0; poll < 5; ++poll) {
    run(at[poll] - now + 0.05);
    now = at[poll] + 0.05;
    EXPECT_EQ(host.count("getAF()"), poll + 1) << "at " << now << " s";
  }
  EXPECT_EQ(loading.closes, 0);
  // 15 s: the polls are used up while the loading screen shows: its bridge half, and the timeout event.
  run(15.1 - now);
  // The fifth poll came at 12 s; one more interval of 3 s passes and then the bridge gives up
  // instead of polling a sixth time.
  EXPECT_EQ(host.count("getAF()"), 5);
  EXPECT_TRUE(logged("getAF Loading End And getCountry"));
  EXPECT_EQ(host.count("LogEventWithVersionCode(\"mervalo_loading_timeout\")"), 1);
  EXPECT_EQ(loading.closes, 1);
  run(10);
  EXPECT_EQ(host.count("getAF()"), 5) << "polling ends";
}

TEST_F(BridgeTest, Start_ANullAttributionAnswerStopsThePolls) {
  // A null answer differs from an empty one: it ends the polling after the first call, and with it
  // the give-up at 15 s, so 30 s pass without the loading screen being closed.
  host.afAnswer = std::nullopt;
  start();
  run(30);
  EXPECT_EQ(host.count("getAF()"), 1);
  EXPECT_EQ(loading.closes, 0) << "only a status can end the check now";
  bridge->receive({"OnAppsFlyerReturnStatus", "1"});
  EXPECT_EQ(loading.closes, 1);
}

TEST_F(BridgeTest, Start_WithoutTheActivityNothingReachesTheHostAndLoadingIsNotHeldUp) {
  host.attachable = false;
  start();
  EXPECT_TRUE(logged("CrossAndroid:Init error! corvaneActivityName was wrong"));
  EXPECT_FALSE(bridge->hasActivity());
  run(0.1);
  EXPECT_EQ(loading.closes, 1) << "the bridge's half comes at once";
  bridge->logEvent("dualgiftcard_click", "");
  bridge->showInterstitialAd();
  bridge->webPageShow("https://mervalo.example/privacy");
  // The "fail" cannot come from the two-minute limit, as only 20 s are run afterwards; the missing
  // activity itself is the reason.
  bridge->showRewardedVideo(requester("A"));
  // A status that would otherwise turn cash mode on has to leave it off here.
  bridge->receive({"OnAppsFlyerReturnStatus", "1"});
  run(20);
  EXPECT_TRUE(host.calls.empty());
  EXPECT_EQ(heard, std::vector<std::string>{"A:fail"}) << "no video can come without the activity";
  EXPECT_FALSE(pub.isWangzhuan);
}

// The first round has a host but sets the debug switch, the second has no host and leaves the
// switch off. Both must make no host call and answer a video request with success, unlike a host
// whose activity is not found, where the request fails.
TEST_F(BridgeTest, Start_DebugSwitchBehavesLikeTheDesktopEditor) {
  for (const bool hostless : {false, true}) {
    SCOPED_TRACE(hostless ? "no host" : "debug switch");
    BridgeTest::SetUp();
    // Each round needs a scene of its own, because the bridge starts on its first update. The
    // doubles are shared by both rounds, so their records are cleared below.
    Scene fresh;
    host.calls.clear();
    loading.closes = 0;
    heard.clear();
    Node& node = fresh.root().createChild("Bridge");
    auto& b = node.addComponent<CrossAndroidObject>(pub, flow, hostless ? nullptr : &host, log, !hostless);
    b.setScreens(node.createChild("UIWait").addComponent<UIWait>(), loadingLookup());
    fresh.update(kFrame);
    EXPECT_EQ(loading.closes, 0);
    fresh.update(kFrame);
    EXPECT_EQ(loading.closes, 1) << "the bridge's half on the next frame";
    b.showRewardedVideo(requester("A"));
    b.showInterstitialAd();
    b.logEvent("level_play7", "");
    b.webPageShow("https://mervalo.example/terms");
    // No frame runs between the request and this check, so the answer has to come within the call.
    EXPECT_EQ(heard, std::vector<std::string>{"A:succeed"});
    EXPECT_TRUE(host.calls.empty());
  }
}

TEST_F(BridgeTest, Calls_CarryTheAgreedTypesValuesAndPrefixes) {
  start();
  // Drops the calls made by the start, such as getCountry, so that the list below can be compared
  // as a whole.
  host.calls.clear();
  bridge->logEvent("level_play7", "");
  bridge->logEventWithVersionCode("_balance_display");
  bridge->logEventForTrackLuckBalance(50, 1.25f);
  bridge->logEventForTrackLevel(12);
  bridge->showInterstitialAd();
  bridge->webPageShow("https://mervalo.example/privacy");
  // The two event calls build their names differently: logEvent puts "mervalo_" in front, while
  // logEventWithVersionCode adds only "mervalo", because its names bring their own underscore. The
  // order matters too, as the calls are compared in sequence. The fake writes floats with six
  // decimals, so 1.25 appears as 1.250000f.
  EXPECT_EQ(host.calls, (std::vector<std::string>{
                            "LogEvent(\"mervalo_level_play7\",\"\")",
                            "LogEventWithVersionCode(\"mervalo_balance_display\")",
                            "LogEventForTrackLuckBalance(50,1.250000f)",
                            "LogEventForTrackLevel(12)",
                            "showInterstitialAd(2)",
                            "webPageShow(\"https://mervalo.example/privacy\")",
                        }));
  // The log keeps the name as the caller gave it, without the prefix that the host receives.
  EXPECT_TRUE(logged("LogEvent: level_play7"));
  EXPECT_TRUE(logged("Point: _balance_display"));
  EXPECT_TRUE(logged("url is : https://mervalo.example/privacy"));
}

TEST_F(BridgeTest, Calls_OnlyWebAddressesAreOpened) {
  start();
  host.calls.clear();
  // Refused are schemes other than lower-case http and https, an address with nothing after the
  // slashes, one whose host part is empty because a third slash follows, and control characters.
  // The last string is built with its length, ten characters plus the zero byte and "y", since a
  // plain literal would end at the zero byte.
  for (const std::string& url :
       {std::string("file:///etc/passwd"), std::string("javascript:alert(1)"), std::string("intent://scan"),
        std::string(), std::string("HTTP://x"), std::string("ftp://x"), std::string("http://"),
        std::string("https://"), std::string("http:///etc/passwd"), std::string("https:////etc/passwd"),
        std::string("https://x/\x7f"), std::string("https://x/\0y", 12)})
    bridge->webPageShow(url);
  EXPECT_TRUE(host.calls.empty());
  bridge->webPageShow("http://127.0.0.1/terms");
  EXPECT_EQ(host.calls, std::vector<std::string>{"webPageShow(\"http://127.0.0.1/terms\")"});
}

TEST_F(BridgeTest, Calls_AHostMethodThatThrowsIsLoggedAndTheGameGoesOn) {
  host.throwing = "showInterstitialAd";
  start();
  bridge->showInterstitialAd();
  // The log line carries both the method's name and the error text that the host gave back.
  EXPECT_TRUE(logged("Host call showInterstitialAd failed: java.lang.IllegalStateException"));
}

TEST_F(BridgeTest, Callbacks_UnknownNamesAreLoggedAndIgnored) {
  start();
  // The first name differs from a known callback only in its small "w", so names have to match in
  // case as well; the empty name is let through to the same check.
  for (const char* name : {"watchRewardVideoComplete", "Bogus", ""}) bridge->receive({name, ""});
  EXPECT_TRUE(logged("Host callback Bogus is unknown; ignored"));
  EXPECT_TRUE(heard.empty());
}

TEST_F(BridgeTest, Callbacks_SplashGoesToTheLoadingScreen) {
  start();
  bridge->receive({"ShowSplashLoading", ""});
  EXPECT_EQ(loading.splashes, 1);
}

struct StatusCase {
  const char* name;
  std::vector<std::pair<double, std::string>> statuses;  // at (s after start), status
  bool cashMode;
  int loadingCloses;
  int wangzhuanShown;
  int timeoutEvents;
};
void PrintTo(const StatusCase& c, std::ostream* os) { *os << c.name; }

class BridgeStatus : public BridgeTest, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(BridgeStatus, DecidesCashModeOnceAndEndsTheCheck) {
  const StatusCase& c = GetParam();
  start();
  double now = 0;
  for (const auto& [at, status] : c.statuses) {
    // The times are counted from the start, so only the gap since the previous status is run.
    run(at - now);
    now = at;
    bridge->receive({"OnAppsFlyerReturnStatus", status});
  }
  // Runs on to 50 s, well past the 15 s at which the polls give up, so a second close or a late
  // timeout event would show in the counts.
  run(50 - now);
  EXPECT_EQ(pub.isWangzhuan, c.cashMode);
  EXPECT_EQ(loading.closes, c.loadingCloses);
  EXPECT_EQ(flow.wangzhuanShown, c.wangzhuanShown);
  EXPECT_EQ(host.count("LogEventWithVersionCode(\"mervalo_loading_timeout\")"), c.timeoutEvents);
}

// Only "1" turns cash mode on, yet any first status ends the check: in SecondStatusIgnored the "0"
// at 2 s settles it and the "1" at 4 s changes nothing. The loading screen counts as shown
// throughout, so the money button is not asked for. NoneAtAll runs into the give-up, which closes
// the screen and sends the one timeout event.
INSTANTIATE_TEST_SUITE_P(
    Statuses, BridgeStatus,
    ::testing::Values(StatusCase{"SafeEarly", {{2, "1"}}, true, 1, 0, 0},
                      StatusCase{"NotSafe", {{2, "0"}}, false, 1, 0, 0},
                      StatusCase{"OtherValueEndsTheCheckWithoutCash", {{2, "2"}}, false, 1, 0, 0},
                      StatusCase{"SecondStatusIgnored", {{2, "0"}, {4, "1"}}, false, 1, 0, 0},
                      StatusCase{"NoneAtAll", {}, false, 1, 0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// A status after the polls gave up still counts; by then the loading screen is gone, so the money button
// is shown instead.
TEST_F(BridgeTest, Status_LateAnswerTurnsCashModeOnAndShowsTheMoneyButton) {
  start();
  run(16);
  ASSERT_EQ(loading.closes, 1);
  // From here the lookup returns null, which is how the bridge learns that it has to show the
  // money button itself.
  loadingShown = false;  // the loading screen has gone
  run(24);
  bridge->receive({"OnAppsFlyerReturnStatus", "1"});
  EXPECT_TRUE(pub.isWangzhuan);
  EXPECT_EQ(flow.wangzhuanShown, 1);
  EXPECT_TRUE(pub.attributionAnswered);
}

TEST_F(BridgeTest, Country_EveryCodeItsKeyAnythingElseAmerica) {
  for (const auto& [code, key] : kCountryCodes) EXPECT_EQ(countryKeyOfCode(code), key) << code;
  // Matching is exact, case and prefix included. LANG_BR gives America although Brazil is a known
  // key, because Brazil is reached through LANG_PT.
  for (const char* other : {"lang_fr", "LANG_fr", "LANG_US", "LANG_BR", "", "LANG_", "FR"})
    EXPECT_EQ(countryKeyOfCode(other), "America") << other;
  // The loop above passes for a table of any length, so the size is pinned to notice an entry lost
  // or added.
  EXPECT_EQ(kCountryCodes.size(), 34u);
}

TEST_F(BridgeTest, Country_DetectedUnlessThePlayerChoseOne) {
  struct Case {
    std::optional<std::string> code;
    std::optional<std::string> stored;
    const char* key;
  };
  for (const Case& c : {Case{"LANG_JP", std::nullopt, "Japan"}, Case{"LANG_PT", std::nullopt, "Brazil"},
                        Case{"lang_fr", std::nullopt, "America"}, Case{std::nullopt, std::nullopt, "America"},
                        Case{"LANG_FR", "Japan", "Japan"}}) {
    SCOPED_TRACE(c.code.value_or("null"));
    // The store is shared by the cases, so a choice left by an earlier one would hide the detected
    // country. In the last case the stored Japan has to win over the host's LANG_FR.
    prefs.deleteAll();
    if (c.stored) prefs.setString("Language", *c.stored);
    host.country = c.code;
    Scene fresh;
    auto& b = fresh.root().addComponent<CrossAndroidObject>(pub, flow, &host, log);
    b.setScreens(fresh.root().createChild("UIWait").addComponent<UIWait>(), loadingLookup());
    fresh.update(kFrame);
    EXPECT_EQ(pub.Language, c.key);
  }
}

}  // namespace
}  // namespace mervalo
