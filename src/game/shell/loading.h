// The loading screen: logo, progress bar and spinner, closed by the second of its two close calls.
#pragma once

#include <string>
#include <string_view>

#include "engine/scene/component.h"
#include "game/services/loading_screen.h"

namespace mervalo {

class Image;
class Label;
class Main;

// The logo picture of a country key, by its country index; empty for a key that is not one of the 35.
std::string logoPicture(std::string_view key);

class Loading : public Component, public LoadingScreen {
 public:
  Main* _Main = nullptr;
  Node* gress = nullptr;  // the bar's fill; its width shows progress
  int LoadEndCount = 0;
  Image* Logo = nullptr;
  Node* ProcessTime = nullptr;
  Image* sprRotate = nullptr;
  Node* policyView = nullptr;
  Node* privatySelectBut = nullptr;
  Label* lab_wait = nullptr;  // the progress panel's line

  static constexpr float kFullWidth = 882;
  static constexpr float kHeight = 26;

  void start() override;
  void ChangeLogo() override;
  void UpdateGress(float load);
  void ShowSplashLoading() override;
  void HideSplashLoading();
  void close() override;
  void close_callback();
  void onDestroy() override;

 private:
  DelayHandle spin_;
};

}  // namespace mervalo
