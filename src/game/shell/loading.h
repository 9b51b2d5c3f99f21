// The loading screen: logo, progress bar and spinner, closed by the second of its two close calls. It
// destroys itself when the player is let in, so what outlives it keeps its node's id.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/scene/component.h"
#include "game/services/loading_screen.h"

namespace mervalo {

class CashScreens;
class CrossAndroidObject;
class Image;
class Label;
class Public;
class ResourceSource;
class TextCatalog;
class Textlink;

// The logo picture of a country key, by its country index; empty for a key that is not one of the 35.
std::string logoPicture(std::string_view key);

class Loading : public Component, public LoadingScreen {
 public:
  // `cash` shows the money button once the player is let in; `quitApplication` ends the application the
  // platform's way (the store is closed on the way out) and may be empty.
  Loading(Public& pub, CrossAndroidObject& bridge, const TextCatalog& catalog, CashScreens& cash,
          std::function<void()> quitApplication)
      : pub_(pub),
        bridge_(bridge),
        catalog_(catalog),
        cash_(cash),
        quitApplication_(std::move(quitApplication)) {}

  Node* gress = nullptr;  // the bar's fill; its width shows progress
  int LoadEndCount = 0;
  Image* Logo = nullptr;
  Node* ProcessTime = nullptr;
  Image* sprRotate = nullptr;
  Node* policyView = nullptr;                     // the consent question, carrying AgreementSelect
  std::array<std::string, 2> privacySelectImage;  // the checkbox: 0 unticked, 1 ticked
  Image* privacySelectBut = nullptr;
  Textlink* privacyLabel = nullptr;       // the consent line with its two links
  Label* lab_wait = nullptr;              // the progress panel's line
  const ResourceSource* files = nullptr;  // where the logos are read from; may be null

  static constexpr float kFullWidth = 882;
  static constexpr float kHeight = 26;

  void start() override;
  // Waits a frame at a time while the country's logo or a font of its consent line is still arriving.
  void changeLogo() override;
  void updateProgress(float load);
  void showSplashLoading() override;
  void hideSplashLoading();
  // The second call runs the consent gate; the first only counts.
  void close() override;
  void letPlayerIn();
  void agreeBut();
  // The consent question's answer: yes lets the player in, no ends the application.
  void policyViewBut(bool select);

 private:
  bool filesArriving(const std::string& picture, const std::string& line) const;

  Public& pub_;
  CrossAndroidObject& bridge_;
  const TextCatalog& catalog_;
  CashScreens& cash_;
  std::function<void()> quitApplication_;
  DelayHandle spin_;
  bool waitingForFiles_ = false;
};

}  // namespace mervalo
