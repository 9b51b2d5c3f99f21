// The scene controller: the start-up sequence, switching between the main menu and the board, the top bar
// refresh and the economy dialogs' openers.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "engine/scene/component.h"
#include "engine/scene/node.h"
#include "game/services/game_context.h"
#include "game/services/prefab.h"
#include "game/services/scene_flow.h"
#include "game/text/text_catalog.h"

namespace mervalo {

class CrossAndroidObject;
class GameLayer;
class Loading;
class MainBG;
class Public;
class ReadJSON;
class SoundManager;
class Tips;
class TipsText;
class UIMain;
struct LoadError;

class Main : public Component, public SceneFlow {
 public:
  // `json` loads the shipped data into `pub` during the start-up sequence; `sound` reads its clips then.
  Main(GameContext context, Public& pub, ReadJSON& json, SoundManager& sound);

  // What is built after Main and uses it, handed over once by the root before the first frame: the bridge
  // and the top bar take Main's roles at construction, the screens its catalog.
  struct Links {
    CrossAndroidObject& bridge;
    MainBG& topBar;
    Tips& tips;
    TipsText& toast;
    Loading& loading;  // held by its node's id: it destroys itself when it closes
    // Build the board screen and the main menu in step 4 of the start-up sequence.
    Prefab boardScreen;
    Prefab menuScreen;
  };
  void attach(Links links);

  void start() override;
  void updateLoading(int index);
  void createGameLayer();
  void createUIMain();
  void showScene(SceneType type, int Level) override;
  void refreshTitleInfo() override;
  void refreshLanguage() override;
  void showTipsMainMoney() override;
  void showTipsMainNoGold() override;
  void showTipsMainNoSpirit(std::function<void()> granted) override;
  void spendSpirit(std::function<void()> then) override;
  void showTipsText(TipsMessage message) override;
  void showWangzhuan() override;
  // Step 0: the currency table, today's allowance, then the player record.
  void loadRecord();
  // A new day gives the energy videos' daily allowance again.
  void applyToday();

  // The screens, null until step 4 creates them.
  Node* boardScreen() const { return boardScreen_; }
  Node* menuScreen() const { return menuScreen_; }
  GameLayer* gameLayer() const;
  mervalo::UIMain* uiMain() const;
  // Null until the root attaches them.
  MainBG* topBar() const { return topBar_; }
  mervalo::Tips* tips() const { return tips_; }
  mervalo::TipsText* toast() const { return toast_; }
  // The loading screen until it has closed, then null.
  Loading* loading() const;
  const GameContext& context() const { return context_; }
  // The labels of every screen, once start() has loaded them.
  const TextCatalog& catalog() const { return catalog_; }
  // Why start-up stopped, when shipped data was broken.
  const std::optional<std::string>& startupError() const { return startupError_; }

 private:
  bool loadLayouts(int first, int last);
  // True while files that step `index` reads are still arriving.
  bool stepWaits(int index) const;
  // False, with the reason in the log and on screen, when the board cannot build level `Level`.
  bool levelCanStart(int Level);
  void failStartup(const LoadError& error);
  void placeScreen(Node& screen);

  GameContext context_;
  Public& pub_;
  ReadJSON& json_;
  SoundManager& sound_;
  TextCatalog catalog_;
  CrossAndroidObject* bridge_ = nullptr;
  MainBG* topBar_ = nullptr;
  mervalo::Tips* tips_ = nullptr;
  mervalo::TipsText* toast_ = nullptr;
  NodeId loading_ = 0;
  Prefab boardTemplate_;
  Prefab menuTemplate_;
  Node* boardScreen_ = nullptr;
  Node* menuScreen_ = nullptr;
  std::optional<std::string> startupError_;
};

}  // namespace mervalo
