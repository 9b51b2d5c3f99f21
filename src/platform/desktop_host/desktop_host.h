// The desktop stand-in for the phone's host activity. It reports a country and an attribution status, plays
// rewarded videos and interstitials as overlays on the canvas, keeps the analytics events in a file and
// opens web pages with the desktop's opener. Its timers run on game time, through advance(dt).
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/scheduler.h"
#include "engine/services/host_channel.h"
#include "platform/desktop_host/events_file.h"
#include "platform/desktop_host/locale_country.h"
#include "platform/desktop_host/web_opener.h"

namespace mervalo {

class AdvertOverlay;
class LogSink;
class Node;

// How the host's rewarded videos end, one letter per request, cycling: "s" succeed, "f" fail, "n" the
// loading window never closes; "manual" plays nothing and leaves every callback to whoever drives the run.
struct AdsPattern {
  enum class Outcome : char { Succeed = 's', Fail = 'f', NeverLoads = 'n' };
  bool manual = false;
  std::vector<Outcome> cycle{Outcome::Succeed};

  // Nothing for an empty text or a letter other than s, f and n.
  static std::optional<AdsPattern> parse(std::string_view text);
};

class DesktopHost final : public HostChannel {
 public:
  static constexpr float kLoadingSeconds = 1;       // the loading window before a video plays
  static constexpr float kVideoSeconds = 5;         // a rewarded video's countdown to its close button
  static constexpr float kInterstitialSeconds = 3;  // an interstitial closes by itself after this
  static constexpr float kAttributionSeconds = 2;   // from the first getAF to the status

  struct Settings {
    std::string country = countryCodeOfEnvironment();  // what getCountry answers
    std::string attribution = "0";                     // the status it sends; "none": it never answers
    std::string ads = "s";                             // an AdsPattern; one that does not parse is "s"
    std::optional<std::filesystem::path> eventsFile;   // where events go; none: not kept
    std::unique_ptr<WebOpener> opener;                 // null: pages are recorded, never opened
  };

  enum class Rewarded { Idle, Loading, Playing, Closable };

  DesktopHost(Settings settings, LogSink& log);
  ~DesktopHost() override;
  DesktopHost(const DesktopHost&) = delete;
  DesktopHost& operator=(const DesktopHost&) = delete;

  bool attach(std::string& error) override;
  HostResult call(std::string_view method, std::span<const HostArg> args) override;
  std::vector<HostMessage> takeMessages() override { return inbox_.takeAll(); }
  void advance(float dt) override;

  // Builds the overlays under the canvas root. Until then adverts play unseen and a rewarded video closes
  // by itself when its countdown ends.
  void showOn(Node& canvasRoot);
  // The player's tap on the rewarded video's close button; false before the countdown has ended.
  bool closeRewarded();

  Rewarded rewarded() const { return rewarded_; }
  bool interstitialShowing() const { return interstitial_.pending(); }
  const std::string& country() const { return settings_.country; }
  WebOpener& opener() { return *settings_.opener; }
  double time() const { return clock_.now(); }

 private:
  HostResult getAF();
  void showRewardedVideo();
  void startVideo();
  void endVideo();
  void hideLoadingWindow();
  void showInterstitial();
  void webPageShow(const std::string& url);
  void post(std::string method, std::string arg = {}) { inbox_.post({std::move(method), std::move(arg)}); }
  void refreshOverlays();
  void forgetOverlays();

  Settings settings_;
  LogSink& log_;
  AdsPattern ads_;
  EventsFile events_;
  Scheduler clock_;  // game time: only advance moves it
  HostInbox inbox_;
  bool attached_ = false;

  bool attributionAsked_ = false;
  DelayHandle attribution_;

  std::uint64_t requests_ = 0;  // rewarded requests played so far; picks the pattern's letter
  Rewarded rewarded_ = Rewarded::Idle;
  AdsPattern::Outcome outcome_ = AdsPattern::Outcome::Succeed;
  double videoEnds_ = 0;
  DelayHandle video_;  // the loading window's end, then the countdown's

  double interstitialEnds_ = 0;
  DelayHandle interstitial_;

  AdvertOverlay* rewardedView_ = nullptr;  // owned by the scene; cleared when it goes
  AdvertOverlay* interstitialView_ = nullptr;
};

}  // namespace mervalo
