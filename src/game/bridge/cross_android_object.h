// The one way to the host activity: adverts, web pages, analytics events, the attribution check and the
// device country, and the host's callbacks by method name. Everything goes through a HostChannel, so the
// same code runs over JNI on a phone, against the desktop stand-in and against test fakes.
#pragma once

#include <functional>
#include <string>

#include "engine/scene/component.h"
#include "engine/services/host_channel.h"
#include "game/services/video_outcome.h"

namespace mervalo {

class CashScreens;
class LogSink;
class LoadingScreen;
class Public;
class UIWait;

class CrossAndroidObject : public Component {
 public:
  using Result = VideoResult;
  static constexpr const char* corvaneActivityName = "corvane.SdkActivity";
  static constexpr float kRewardTimeoutSeconds = 15;
  // A request the host never answers stands no longer than this (a video and its loading take far less):
  // then it is given up as failed, and the player may ask again.
  static constexpr float kRewardStandSeconds = 120;
  static constexpr float kAttributionPollSeconds = 3;

  // A null host is the desktop editor: no activity, adverts succeed at once, the loading screen gets the
  // bridge's close on the next frame. The attribution answer and the device country go into `pub`; once
  // the loading screen is gone, an attribution answer shows or hides the cash mode through `cash`.
  CrossAndroidObject(Public& pub, CashScreens& cash, HostChannel* host, LogSink& log, bool debug = false);
  ~CrossAndroidObject() override;

  // From its first frame until it is destroyed: the host's callbacks may reach it only then.
  bool started() const { return started_; }

  // The loading screen while it shows, looked up at each use: it destroys itself when it closes.
  using LoadingLookup = std::function<LoadingScreen*()>;
  // The spinner and the loading screen are built after the bridge, which they use: the root hands them
  // over once, before the first frame.
  void setScreens(UIWait& wait, LoadingLookup loading);

  bool isAttributionOver = false;
  bool isShowRewardAD = false;
  DelayHandle rewardAD;
  DelayHandle rewardStand;
  Result RewardCallback;
  const bool debugMode;  // the bridge's debug switch: no host activity, adverts succeed at once

  void start() override;
  void onDestroy() override;

  void showInterstitialAd();
  // One request stands at a time: asked while one stands (or while the host's loading window shows), it
  // is dropped, and the requester should not have spent anything for it (see videoStanding).
  void showRewardedVideo(Result callback);
  // A rewarded video was asked for and has not been answered yet.
  bool videoStanding() const { return static_cast<bool>(RewardCallback); }
  void webPageShow(const std::string& url);
  void showBanner() {}
  void hideBanner() {}

  void logEvent(const std::string& eventName, const std::string& content);
  void logEventWithVersionCode(const std::string& eventName);
  void logEventForTrackLuckBalance(int i, float j);
  void logEventForTrackLevel(int level);

  // The host's callbacks.
  void watchRewardVideoComplete();
  void watchRewardVideoFail();
  void showLoadingRewardVideoWindow();
  void hideLoadingRewardVideoWindow();
  void showSplashLoading();
  void onAppsFlyerReturnStatus(const std::string& status);
  // A callback as the host sends it, by method name. An unknown name is logged and dropped.
  void receive(const HostMessage& message);

  void loadingEnd();
  // Asks the host for the device country and takes its key, unless the player chose one.
  void askCountry();
  // Polls the host's attribution check (poll `index`, from 0, one every 3 s) until its status comes or the
  // host answers null; 3 s after the fifth poll the loading screen stops waiting for it.
  void pollAttribution(int index);

  // Whether a host activity was found (false off-device, in debug mode, or when finding it failed).
  bool hasActivity() const { return activity_; }

 private:
  HostResult callHost(std::string_view method, std::span<const HostArg> args);
  LoadingScreen* loadingScreen() const;

  bool started_ = false;
  Public& pub_;
  CashScreens& cash_;
  HostChannel* host_;
  LogSink& log_;
  UIWait* wait_ = nullptr;
  LoadingLookup loading_;
  bool activity_ = false;
};

}  // namespace mervalo
