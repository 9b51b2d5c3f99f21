// What the features may ask of the scene controller, as narrow roles: each feature is handed only the ones
// it uses. Main implements them all; the root hands them to the screens, so no feature includes the shell.
#pragma once

#include <functional>
#include <string_view>

#include "game/services/tips_message.h"

namespace mervalo {

enum class SceneType { Main, Game };

constexpr std::string_view sceneTypeName(SceneType type) { return type == SceneType::Main ? "Main" : "Game"; }

// Between the main menu and the board.
class Navigation {
 public:
  // Main shows the menu; Game spends a unit of energy (or offers more) and builds level `Level`.
  virtual void showScene(SceneType type, int Level) = 0;

 protected:
  ~Navigation() = default;
};

// The screens that stay up show what changed.
class ScreenRefresh {
 public:
  // The top bar's gold, energy and cash balance.
  virtual void refreshTitleInfo() = 0;
  // A new language: the top bar and the menu take it at once.
  virtual void refreshLanguage() = 0;

 protected:
  ~ScreenRefresh() = default;
};

// A unit of energy for every start.
class EnergyGate {
 public:
  // Spends one unit of energy and runs `then`; with none left, the out-of-energy dialog offers more first
  // and `then` runs once a video has paid for it (never, if the player leaves without).
  virtual void spendSpirit(std::function<void()> then) = 0;

 protected:
  ~EnergyGate() = default;
};

// The offers of a video for what ran out.
class RefillOffers {
 public:
  virtual void showTipsMainNoGold() = 0;
  // `granted` runs once energy is there again (never, if the player leaves without).
  virtual void showTipsMainNoSpirit(std::function<void()> granted) = 0;

 protected:
  ~RefillOffers() = default;
};

// The cash mode's way in from the top bar.
class CashScreens {
 public:
  virtual void showTipsMainMoney() = 0;
  // Shows the top bar's money button in cash mode (and counts it), hides it otherwise.
  virtual void showWangzhuan() = 0;

 protected:
  ~CashScreens() = default;
};

// The toast.
class Notices {
 public:
  virtual void showTipsText(TipsMessage message) = 0;

 protected:
  ~Notices() = default;
};

// Every role at once, for the scene controller that plays them all.
class SceneFlow : public Navigation,
                  public ScreenRefresh,
                  public EnergyGate,
                  public RefillOffers,
                  public CashScreens,
                  public Notices {
 protected:
  ~SceneFlow() = default;
};

}  // namespace mervalo
