// What the features may ask of the scene controller: switching between the menu and the board, the top
// bar refresh and the economy dialogs. Main implements it; the root hands it to the screens that need it,
// so no feature includes the shell.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "game/services/tips_message.h"

namespace mervalo {

enum class SceneType { Main, Game };

constexpr std::string_view sceneTypeName(SceneType type) { return type == SceneType::Main ? "Main" : "Game"; }

class SceneFlow {
 public:
  // Main shows the menu; Game spends a unit of energy (or offers more) and builds level `Level`.
  virtual void ShowScene(SceneType type, int Level) = 0;
  virtual void RefreshTitleInfo() = 0;
  // A new language: the top bar and the menu take it at once.
  virtual void RefreshLanguage() = 0;
  virtual void ShowTipsMainMoney() = 0;
  virtual void ShowTipsMainNoGold() = 0;
  // `action` gets "success" once energy is there again.
  virtual void ShowTipsMainNoSpirit(std::function<void(const std::string&)> action) = 0;
  // Spends one unit of energy and runs `then`; with none left, the out-of-energy dialog offers more first
  // and `then` runs once a video has paid for it (never, if the player leaves without).
  virtual void spendSpirit(std::function<void()> then) = 0;
  virtual void ShowTipsText(TipsMessage message) = 0;
  // Shows the top bar's money button in cash mode (and counts it), hides it otherwise.
  virtual void showWangzhuan() = 0;

 protected:
  ~SceneFlow() = default;
};

}  // namespace mervalo
