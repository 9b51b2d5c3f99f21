// The loading screen: logo, progress bar and spinner, closed by the second of its two close calls.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "engine/scene/component.h"
#include "game/services/loading_screen.h"

namespace mervalo {

class Image;
class Label;
class Main;
class Textlink;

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
  Node* policyView = nullptr;                     // the consent question, carrying AgreementSelect
  std::array<std::string, 2> privatySelectImage;  // the checkbox: 0 unticked, 1 ticked
  Image* privatySelectBut = nullptr;
  Textlink* privatyLabel = nullptr;  // the consent line with its two links
  Label* lab_wait = nullptr;         // the progress panel's line
  // Asks the platform to end the application (the store is closed on the way out); wired by the root.
  std::function<void()> quitApplication;

  static constexpr float kFullWidth = 882;
  static constexpr float kHeight = 26;

  void start() override;
  void ChangeLogo() override;
  void UpdateGress(float load);
  void ShowSplashLoading() override;
  void HideSplashLoading();
  // The second call runs the consent gate; the first only counts.
  void close() override;
  void close_callback();
  void agreeBut();
  // The consent question's answer: yes lets the player in, no ends the application.
  void policyViewBut(bool select);
  void onDestroy() override;

 private:
  DelayHandle spin_;
};

}  // namespace mervalo
