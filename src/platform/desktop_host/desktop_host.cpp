/*
 * Answers the game's host calls on the desktop: call checks a request against a table, then
 * replies at once, records an event, or starts an advert whose outcome reaches the game later as a
 * posted message. Delays hang on clock_, so advert timers move only in advance, which then
 * refreshes the countdowns. A rewarded video goes from Idle through Loading, Playing and Closable
 * back to Idle, while an interstitial is no more than a pending timer. The overlays are optional
 * views of that state, and the pointers to them may be null at any time.
 */
#include "platform/desktop_host/desktop_host.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "engine/scene/node.h"
#include "engine/services/log_sink.h"
#include "platform/desktop_host/advert_overlay.h"

namespace mervalo {
namespace {

// The host activity's methods and their Java parameter types: S String, I int, F float.
enum class Method {
  getCountry,
  getAF,
  LogEvent,
  LogEventWithVersionCode,
  LogEventForTrackLuckBalance,
  LogEventForTrackLevel,
  showInterstitialAd,
  showRewardedVideo,
  hideLoadingRewardVideoWindow,
  webPageShow,
};

// params holds one letter per argument, so its length is also the argument count.
struct MethodSpec {
  std::string_view name;
  std::string_view params;
  Method method;
};

// Keep the size equal to the number of rows: a missing row would be zero-filled, and its empty
// name would answer as getCountry.
constexpr std::array<MethodSpec, 10> kMethods = {{
    {"getCountry", "", Method::getCountry},
    {"getAF", "", Method::getAF},
    {"LogEvent", "SS", Method::LogEvent},
    {"LogEventWithVersionCode", "S", Method::LogEventWithVersionCode},
    {"LogEventForTrackLuckBalance", "IF", Method::LogEventForTrackLuckBalance},
    {"LogEventForTrackLevel", "I", Method::LogEventForTrackLevel},
    {"showInterstitialAd", "I", Method::showInterstitialAd},
    {"showRewardedVideo", "I", Method::showRewardedVideo},
    {"hideLoadingRewardVideoWindow", "", Method::hideLoadingRewardVideoWindow},
    {"webPageShow", "S", Method::webPageShow},
}};

char kindOf(const HostArg& arg) {
  if (std::holds_alternative<std::string>(arg)) return 'S';
  return std::holds_alternative<int>(arg) ? 'I' : 'F';
}

// Types must match exactly: two ints give "II" and do not fit "IF". The size test comes first so
// that params[i] stays in range.
bool argsFit(std::span<const HostArg> args, std::string_view params) {
  if (args.size() != params.size()) return false;
  for (size_t i = 0; i < args.size(); ++i)
    if (kindOf(args[i]) != params[i]) return false;
  return true;
}

// "IF" becomes "(int, float)"; a length above 1 means a type already follows the bracket.
std::string javaParams(std::string_view params) {
  std::string out = "(";
  for (char p : params) {
    if (out.size() > 1) out += ", ";
    out += p == 'S' ? "String" : p == 'I' ? "int" : "float";
  }
  return out + ")";
}

// Whole seconds left, as a countdown shows them.
int secondsLeft(double ends, double now) {
  // Rounding up shows 5 for 4.2 seconds left. The small margin absorbs rounding noise, so
  // 4.0000001 shows 4 rather than 5, and max keeps an overdue timer at 0.
  return std::max(0, static_cast<int>(std::ceil(ends - now - 1e-6)));
}

}  // namespace

// Manual leaves the cycle empty, so callers must test manual before they index it; any other
// pattern returned has at least one letter.
std::optional<AdsPattern> AdsPattern::parse(std::string_view text) {
  AdsPattern pattern;
  if (text == "manual") {
    pattern.manual = true;
    pattern.cycle.clear();
    return pattern;
  }
  if (text.empty()) return std::nullopt;
  // Drops the default success, which would otherwise come before the text's own letters.
  pattern.cycle.clear();
  for (char c : text) {
    if (c != 's' && c != 'f' && c != 'n') return std::nullopt;
    pattern.cycle.push_back(static_cast<Outcome>(c));
  }
  return pattern;
}

DesktopHost::DesktopHost(Settings settings, LogSink& log)
    : settings_(std::move(settings)), log_(log), events_(settings_.eventsFile, log) {
  // From here on it is settings_ that counts, since the parameter has been moved from. On a bad
  // pattern ads_ keeps its default cycle of one success.
  if (auto pattern = AdsPattern::parse(settings_.ads)) {
    ads_ = *pattern;
  } else {
    log_.write("Desktop host: the adverts pattern '" + settings_.ads +
               "' is not s, f and n letters or manual; " + "every advert succeeds");
    settings_.ads = "s";
  }
  // The opener is never null after this, which advance, webPageShow and opener() rely on.
  if (!settings_.opener) settings_.opener = std::make_unique<RecordingWebOpener>(log_);
}

DesktopHost::~DesktopHost() { forgetOverlays(); }

bool DesktopHost::attach(std::string&) {
  attached_ = true;
  return true;
}

HostResult DesktopHost::call(std::string_view method, std::span<const HostArg> args) {
  if (!attached_) return HostResult::failed("the desktop host is not attached");
  const MethodSpec* spec = nullptr;
  for (const MethodSpec& m : kMethods)
    if (m.name == method) spec = &m;
  if (!spec) return HostResult::failed("the host activity has no method " + std::string(method));
  // This check must stay ahead of the switch, whose cases read their arguments without testing
  // them.
  if (!argsFit(args, spec->params))
    return HostResult::failed(std::string(method) + " takes " + javaParams(spec->params));

  switch (spec->method) {
    case Method::getCountry:
      return {true, settings_.country, {}};
    case Method::getAF:
      return getAF();
    case Method::LogEvent:
    case Method::LogEventWithVersionCode:
    case Method::LogEventForTrackLuckBalance:
    case Method::LogEventForTrackLevel:
      events_.append(time(), method, args);
      return {};
    case Method::showInterstitialAd:
      showInterstitial();
      return {};
    case Method::showRewardedVideo:
      showRewardedVideo();
      return {};
    case Method::hideLoadingRewardVideoWindow:
      hideLoadingWindow();
      return {};
    case Method::webPageShow:
      // The "S" in the table guarantees that args[0] exists and holds a string.
      webPageShow(std::get<std::string>(args[0]));
      return {};
  }
  return {};
}

void DesktopHost::advance(float dt) {
  // The clock goes first so that timers due in this step change the state before the labels are
  // redrawn: a video that ends now is already Closable and keeps its closing text.
  clock_.advance(dt);
  settings_.opener->poll();
  refreshOverlays();
}

HostResult DesktopHost::getAF() {
  // The check is under way as soon as it is first asked about; the status follows a little later.
  if (!attributionAsked_) {
    // Set even when the attribution is "none", and never reset, so at most one status is sent
    // however often the game polls.
    attributionAsked_ = true;
    if (settings_.attribution != "none") {
      attribution_ = clock_.delay([this] { post("OnAppsFlyerReturnStatus", settings_.attribution); },
                                  kAttributionSeconds);
    }
  }
  return {true, std::string(), {}};  // never null while the check runs: null would end the game's polling
}

void DesktopHost::showRewardedVideo() {
  if (ads_.manual) {
    log_.write("Desktop host: rewarded video asked for; the adverts are manual, so nothing is sent");
    return;
  }
  if (rewarded_ != Rewarded::Idle) {
    log_.write("Desktop host: a rewarded video is already on; this request is ignored");
    return;
  }
  // Only requests that get this far use up a letter: with "sf" they succeed, fail, succeed and so
  // on.
  outcome_ = ads_.cycle[requests_++ % ads_.cycle.size()];
  rewarded_ = Rewarded::Loading;
  post("ShowLoadingRewardVideoWindow");
  // Without a timer the state stays Loading, and further requests are ignored until the game calls
  // hideLoadingRewardVideoWindow.
  if (outcome_ != AdsPattern::Outcome::NeverLoads)
    video_ = clock_.delay([this] { startVideo(); }, kLoadingSeconds);
}

void DesktopHost::startVideo() {
  post("HideLoadingRewardVideoWindow");
  if (interstitial_.pending()) {
    // The video takes the screen over: one advert at a time.
    interstitial_.cancel();
    if (interstitialView_) interstitialView_->close();
  }
  rewarded_ = Rewarded::Playing;
  // Feeds the countdown label only; the timer below decides when the video ends.
  videoEnds_ = time() + kVideoSeconds;
  video_ = clock_.delay([this] { endVideo(); }, kVideoSeconds);
  if (rewardedView_) {
    const bool succeeds = outcome_ == AdsPattern::Outcome::Succeed;
    rewardedView_->open(
        "Reward in " + std::to_string(secondsLeft(videoEnds_, time())),
        succeeds ? "Desktop stand-in: this video pays" : "Desktop stand-in: this video fails");
  }
}

// With an overlay nothing is posted yet: the result waits for closeRewarded, called by the tap.
void DesktopHost::endVideo() {
  rewarded_ = Rewarded::Closable;
  if (!rewardedView_) {
    closeRewarded();  // nobody could tap a close button that is not there
    return;
  }
  rewardedView_->setCountdown("You may close it");
  rewardedView_->showClose();
}

bool DesktopHost::closeRewarded() {
  if (rewarded_ != Rewarded::Closable) return false;
  // Leaving Closable first makes a second tap return false, so each video posts one result.
  rewarded_ = Rewarded::Idle;
  if (rewardedView_) rewardedView_->close();
  post(outcome_ == AdsPattern::Outcome::Succeed ? "WatchRewardVideoComplete" : "WatchRewardVideoFail");
  return true;
}

// Only a video still loading can be given up. No complete or fail message follows, and its letter
// in the pattern stays used.
void DesktopHost::hideLoadingWindow() {
  if (ads_.manual) return;
  if (rewarded_ != Rewarded::Loading) {
    log_.write("Desktop host: asked to hide a loading window that is not showing");
    return;
  }
  // The video that was loading is given up with its window.
  video_.cancel();
  rewarded_ = Rewarded::Idle;
  post("HideLoadingRewardVideoWindow");
}

void DesktopHost::showInterstitial() {
  // Loading does not block an interstitial; startVideo cuts it short when the video begins.
  if (interstitial_.pending() || rewarded_ == Rewarded::Playing || rewarded_ == Rewarded::Closable) {
    log_.write("Desktop host: an advert is already showing; the interstitial is skipped");
    return;
  }
  interstitialEnds_ = time() + kInterstitialSeconds;
  interstitial_ = clock_.delay(
      [this] {
        // The overlay is looked up when the timer fires, because the canvas may have been freed
        // since.
        if (interstitialView_) interstitialView_->close();
      },
      kInterstitialSeconds);
  if (interstitialView_)
    interstitialView_->open("Closes in " + std::to_string(secondsLeft(interstitialEnds_, time())),
                            "Desktop stand-in: it closes by itself");
}

void DesktopHost::webPageShow(const std::string& url) {
  // A refusal is only logged; the game gets the same answer either way.
  if (!isWebAddress(url)) {
    log_.write("Desktop host: not a web address, not opened: " + url);
    return;
  }
  settings_.opener->open(url);
}

void DesktopHost::showOn(Node& canvasRoot) {
  // Old overlays stay in their scene, so their callbacks are cut first: a late onGone would null
  // the pointer to the new overlay.
  forgetOverlays();
  rewardedView_ = &AdvertOverlay::build(canvasRoot, "DesktopAdvert", "Rewarded video", true);
  rewardedView_->onClose = [this] { closeRewarded(); };
  // From then on the host runs as if never shown, and endVideo closes the video by itself.
  rewardedView_->onGone = [this] { rewardedView_ = nullptr; };
  interstitialView_ = &AdvertOverlay::build(canvasRoot, "DesktopInterstitial", "Interstitial", false);
  interstitialView_->onGone = [this] { interstitialView_ = nullptr; };
}

void DesktopHost::refreshOverlays() {
  // Limited to Playing so that the closing text set by endVideo is not overwritten.
  if (rewardedView_ && rewarded_ == Rewarded::Playing) {
    rewardedView_->setCountdown("Reward in " + std::to_string(secondsLeft(videoEnds_, time())));
  }
  if (interstitialView_ && interstitial_.pending()) {
    interstitialView_->setCountdown("Closes in " + std::to_string(secondsLeft(interstitialEnds_, time())));
  }
  for (AdvertOverlay* view : {rewardedView_, interstitialView_})
    if (view) view->keepInFront();
}

// The overlays must not call back into a host that is gone.
void DesktopHost::forgetOverlays() {
  for (AdvertOverlay* view : {rewardedView_, interstitialView_}) {
    if (!view) continue;
    view->onGone = nullptr;
    view->onClose = nullptr;
  }
  rewardedView_ = interstitialView_ = nullptr;
}

}  // namespace mervalo
