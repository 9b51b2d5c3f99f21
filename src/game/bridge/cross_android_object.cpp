/*
 * Carries calls from the game to the host activity and routes the host's named callbacks back into
 * game state. start() attaches the activity, and until that succeeds callHost refuses every call.
 * A rewarded video is tracked by RewardCallback: whichever comes first, an outcome or a timer,
 * empties it and tells the requester. Attribution is polled, but its status comes back through
 * receive; the first status settles the cash mode and ends the loading phase. setScreens must run
 * before the first frame for the loading screen and spinner to be reached.
 */
#include "game/bridge/cross_android_object.h"

#include <array>
#include <string_view>
#include <unordered_set>

#include "engine/core/web_address.h"
#include "engine/scene/node.h"
#include "engine/services/log_sink.h"
#include "game/bridge/country_codes.h"
#include "game/data/public.h"
#include "game/services/loading_screen.h"
#include "game/services/scene_flow.h"
#include "game/services/ui_wait.h"

namespace mervalo {
namespace {

// Poll indexes start at 0, so 4 is the fifth poll. With 3 s between polls they fall at about 0, 3,
// 6, 9 and 12 s, and the wait ends at about 15 s.
constexpr int kLastPollBeforeTimeout = 4;

// The callbacks the host may send, by the method names it uses.
enum class HostCallback {
  WatchRewardVideoComplete,
  WatchRewardVideoFail,
  ShowLoadingRewardVideoWindow,
  HideLoadingRewardVideoWindow,
  ShowSplashLoading,
  OnAppsFlyerReturnStatus,
};

constexpr std::array<std::pair<std::string_view, HostCallback>, 6> kCallbacks = {{
    {"WatchRewardVideoComplete", HostCallback::WatchRewardVideoComplete},
    {"WatchRewardVideoFail", HostCallback::WatchRewardVideoFail},
    {"ShowLoadingRewardVideoWindow", HostCallback::ShowLoadingRewardVideoWindow},
    {"HideLoadingRewardVideoWindow", HostCallback::HideLoadingRewardVideoWindow},
    {"ShowSplashLoading", HostCallback::ShowSplashLoading},
    {"OnAppsFlyerReturnStatus", HostCallback::OnAppsFlyerReturnStatus},
}};

// Exact, case-sensitive lookup; an unlisted name gives nullopt, which receive logs and drops.
std::optional<HostCallback> callbackNamed(std::string_view name) {
  for (const auto& [n, callback] : kCallbacks)
    if (n == name) return callback;
  return std::nullopt;
}

}  // namespace

CrossAndroidObject::CrossAndroidObject(Public& pub, CashScreens& cash, HostChannel* host, LogSink& log,
                                       bool debug)
    : debugMode(debug), pub_(pub), cash_(cash), host_(host), log_(log) {}

CrossAndroidObject::~CrossAndroidObject() = default;

void CrossAndroidObject::onDestroy() { started_ = false; }

void CrossAndroidObject::start() {
  started_ = true;
  if (host_ && !debugMode) {
    log_.write("Android");
    std::string error;
    // On failure activity_ stays false, so later host calls are refused and a rewarded video fails
    // at once instead of waiting for its timers.
    if (!host_->attach(error)) {
      log_.write("CrossAndroid:Init error! corvaneActivityName was wrong");
      if (!error.empty()) log_.write(error);
      // Without an activity no attribution answer can come; the loading screen must not wait for one.
      DelayRun([this] { loadingEnd(); }, 0);
      return;
    }
    // Must be set before askCountry and the first poll: both return at once without an activity.
    activity_ = true;
    log_.write("Got Android SDK");
    askCountry();
    DelayRun([this] { pollAttribution(0); }, 0);
    return;
  }
  log_.write("Windows || Debug");
  DelayRun(
      [this] {
        if (LoadingScreen* loading = loadingScreen()) loading->close();
      },
      0);
}

void CrossAndroidObject::setScreens(UIWait& wait, LoadingLookup loading) {
  wait_ = &wait;
  loading_ = std::move(loading);
}

// Null before setScreens as well as after the screen has closed, so callers test the result at
// each use.
LoadingScreen* CrossAndroidObject::loadingScreen() const { return loading_ ? loading_() : nullptr; }

// Without an activity the call fails without a log line; a failure reported by the host itself is
// logged here, so callers that need no value can ignore the result.
HostResult CrossAndroidObject::callHost(std::string_view method, std::span<const HostArg> args) {
  if (!activity_ || !host_) return HostResult::failed("no host activity");
  HostResult result = host_->call(method, args);
  if (!result.ok) log_.write("Host call " + std::string(method) + " failed: " + result.error);
  return result;
}

void CrossAndroidObject::showInterstitialAd() {
  if (debugMode) return;
  const HostArg args[] = {2};
  callHost("showInterstitialAd", args);
}

void CrossAndroidObject::showRewardedVideo(Result callback) {
  if (isShowRewardAD) return;  // the loading window is up: this request is dropped
  if (videoStanding()) {
    // A second tap in the same moment: the host shows one video, so one request may stand for it.
    log_.write("A rewarded video is already asked for; this request is dropped");
    return;
  }
  // Stored before the early exits below, so they consume the request the same way as a real
  // outcome: exchange empties the member first, and a requester that asks again from inside its
  // callback does not find its old request still standing.
  RewardCallback = std::move(callback);
  if (!host_ || debugMode) {
    // Consumed at once, so no later outcome from the host can pay it again.
    if (Result requester = std::exchange(RewardCallback, {})) requester(VideoOutcome::Succeed);
    return;
  }
  if (!activity_) {
    // No activity on a device: no video can come, so the requester hears a failure now rather than never.
    if (Result requester = std::exchange(RewardCallback, {})) requester(VideoOutcome::Fail);
    return;
  }
  const HostArg args[] = {0};
  callHost("showRewardedVideo", args);
  rewardAD = later(
      [this] {
        // This 15 s limit applies to the loading window alone. If the window is not up, the
        // request is left to the 120 s limit below.
        if (!isShowRewardAD) return;
        callHost("hideLoadingRewardVideoWindow", {});
        if (Result requester = std::exchange(RewardCallback, {})) requester(VideoOutcome::Fail);
      },
      kRewardTimeoutSeconds);
  rewardStand = later(
      [this] {
        // Empty when an outcome or the 15 s limit has already answered the request; there is then
        // nothing to give up.
        Result requester = std::exchange(RewardCallback, {});
        if (!requester) return;
        log_.write("No outcome of the rewarded video came; it is given up and another may be asked for");
        // Closed before the requester is told, because isShowRewardAD would make showRewardedVideo
        // drop a new request made from its callback.
        if (isShowRewardAD) hideLoadingRewardVideoWindow();
        requester(VideoOutcome::Fail);
      },
      kRewardStandSeconds);
}

void CrossAndroidObject::webPageShow(const std::string& url) {
  log_.write("url is : " + url);
  // Only web addresses leave the game: anything else could make the host open a file or an app.
  if (!isWebAddress(url)) {
    log_.write("Not a web address; not opened: " + url);
    return;
  }
  const HostArg args[] = {url};
  callHost("webPageShow", args);
}

void CrossAndroidObject::logEvent(const std::string& eventName, const std::string& content) {
  log_.write("LogEvent: " + eventName);
  if (debugMode) return;
  // The prefix brings its own underscore: "dualgiftcard_click" is sent as
  // "mervalo_dualgiftcard_click".
  const HostArg args[] = {"mervalo_" + eventName, content};
  callHost("LogEvent", args);
}

void CrossAndroidObject::logEventWithVersionCode(const std::string& eventName) {
  log_.write("Point: " + eventName);
  // No underscore is added here, so the name must start with one: "_loading_timeout" becomes
  // "mervalo_loading_timeout". Debug mode needs no check of its own, since activity_ stays false
  // there and callHost refuses.
  const HostArg args[] = {"mervalo" + eventName};
  callHost("LogEventWithVersionCode", args);
}

void CrossAndroidObject::logEventForTrackLuckBalance(int i, float j) {
  if (debugMode) return;
  const HostArg args[] = {i, j};
  callHost("LogEventForTrackLuckBalance", args);
}

void CrossAndroidObject::logEventForTrackLevel(int level) {
  if (debugMode) return;
  const HostArg args[] = {level};
  callHost("LogEventForTrackLevel", args);
}

// Each accepted request hears one outcome at most: a repeated or unasked-for outcome is a host glitch
// and must never pay a reward twice or without a video.
void CrossAndroidObject::watchRewardVideoComplete() {
  // The request is over, so its 120 s limit ends with it.
  rewardStand.cancel();
  if (Result requester = std::exchange(RewardCallback, {}))
    requester(VideoOutcome::Succeed);
  else
    log_.write("WatchRewardVideoComplete with no rewarded video waiting; ignored");
}

void CrossAndroidObject::watchRewardVideoFail() {
  rewardStand.cancel();
  if (Result requester = std::exchange(RewardCallback, {}))
    requester(VideoOutcome::Fail);
  else
    log_.write("WatchRewardVideoFail with no rewarded video waiting; ignored");
}

void CrossAndroidObject::showLoadingRewardVideoWindow() {
  // Only a request's own video has a loading window: one nobody asked for would cover the game for good.
  if (!videoStanding()) {
    log_.write("ShowLoadingRewardVideoWindow with no rewarded video asked for; ignored");
    return;
  }
  isShowRewardAD = true;
  if (wait_) {
    wait_->node().setAsLastSibling();
    wait_->open();
  }
}

void CrossAndroidObject::hideLoadingRewardVideoWindow() {
  isShowRewardAD = false;
  // Once the window is down the 15 s limit no longer applies; the request itself still stands,
  // watched by rewardStand until an outcome comes.
  rewardAD.cancel();
  if (wait_) wait_->close();
}

void CrossAndroidObject::showSplashLoading() {
  if (LoadingScreen* loading = loadingScreen()) loading->showSplashLoading();
}

void CrossAndroidObject::onAppsFlyerReturnStatus(const std::string& status) {
  // The first status wins. Setting the flag also stops the polling at its next turn.
  if (!activity_ || isAttributionOver) return;
  isAttributionOver = true;
  Public& pub = pub_;
  pub.attributionAnswered = true;
  // A status other than "0" or "1" leaves isWangzhuan as it was, yet still counts as an answer and
  // ends the loading.
  if (status == "0") {
    log_.write("no safe");
    pub.isWangzhuan = false;
  } else if (status == "1") {
    log_.write("safe");
    pub.isWangzhuan = true;
  }
  loadingEnd();
}

void CrossAndroidObject::receive(const HostMessage& message) {
  const auto callback = callbackNamed(message.method);
  if (!callback) {
    log_.write("Host callback " + message.method + " is unknown; ignored");
    return;
  }
  switch (*callback) {
    case HostCallback::WatchRewardVideoComplete:
      return watchRewardVideoComplete();
    case HostCallback::WatchRewardVideoFail:
      return watchRewardVideoFail();
    case HostCallback::ShowLoadingRewardVideoWindow:
      return showLoadingRewardVideoWindow();
    case HostCallback::HideLoadingRewardVideoWindow:
      return hideLoadingRewardVideoWindow();
    case HostCallback::ShowSplashLoading:
      return showSplashLoading();
    case HostCallback::OnAppsFlyerReturnStatus:
      return onAppsFlyerReturnStatus(message.arg);
  }
}

// While the loading screen shows, it is only asked to close; once it is gone, the cash screens are
// brought up to date here directly.
void CrossAndroidObject::loadingEnd() {
  if (LoadingScreen* loading = loadingScreen()) {
    log_.write("判断loading页面还在显示中，Loading End");
    loading->close();
  } else {
    cash_.showWangzhuan();
  }
}

void CrossAndroidObject::askCountry() {
  if (!activity_) return;
  const HostResult code = callHost("getCountry", {});
  // An answer without a value becomes the empty code, which selects "America".
  const std::string shown = code.value.value_or("");
  log_.write("Country: " + shown);
  Public& pub = pub_;
  pub.Language = std::string(countryKeyOfCode(shown));
  // Read after the device code so that the stored choice wins: a device reporting "LANG_JP" gives
  // "Japan" unless the record holds another key. The logo changes last, once the key is settled.
  if (auto stored = pub.record().language()) pub.Language = *stored;
  if (LoadingScreen* loading = loadingScreen()) loading->changeLogo();
}

// The reply to getAF only decides whether to go on polling; the status itself arrives through
// onAppsFlyerReturnStatus.
void CrossAndroidObject::pollAttribution(int index) {
  if (!activity_ || isAttributionOver) return;
  const HostResult answer = callHost("getAF", {});
  log_.write(std::string("getAF ") + (isAttributionOver ? "True" : "False"));
  if (!answer.ok || !answer.value) return;  // a null answer ends the polling
  DelayRun(
      [this, index] {
        // Applies only while the loading screen is up. If it has already closed, polling goes on
        // past the fifth poll until a status or a null answer comes.
        if (index >= kLastPollBeforeTimeout && loadingScreen()) {
          log_.write("getAF Loading End And getCountry");
          // A status may have come during the last 3 s, in which case no timeout is reported.
          if (!pub_.attributionAnswered) logEventWithVersionCode("_loading_timeout");
          loadingEnd();
          return;
        }
        pollAttribution(index + 1);
      },
      kAttributionPollSeconds);
}

}  // namespace mervalo
