// The scene controller: the start-up sequence, switching between the main menu and the board, the top bar
// refresh and the economy dialogs' openers.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "engine/scene/component.h"
#include "game/services/game_context.h"
#include "game/services/prefab.h"
#include "game/services/scene_flow.h"
#include "game/text/text_catalog.h"

namespace mervalo {

class GameLayer;
class Loading;
class MainBG;
class Tips;
class UIMain;
struct LoadError;

class Main : public Component, public SceneFlow {
 public:
  explicit Main(GameContext context);

  // Templates until step 4 replaces them with the created screens.
  Prefab GameMgrTemplate;
  Prefab UIMainTemplate;
  Node* GameMgr = nullptr;
  Node* UIMain = nullptr;
  Node* Tips = nullptr;
  Node* TipsText = nullptr;
  MainBG* _MainBG = nullptr;
  Loading* _Loading = nullptr;

  void start() override;
  void UpdateLoading(int index);
  void CreateGameLayer();
  void CreateUIMain();
  void ShowScene(SceneType type, int Level) override;
  void RefreshTitleInfo() override;
  void RefreshLanguage() override;
  void ShowTipsMainMoney() override;
  void ShowTipsMainNoGold() override;
  void ShowTipsMainNoSpirit(std::function<void()> granted) override;
  void spendSpirit(std::function<void()> then) override;
  void ShowTipsText(TipsMessage message) override;
  void showWangzhuan() override;
  void getLocalStore();
  void getDate();

  GameLayer* gameLayer() const;
  mervalo::UIMain* uiMain() const;
  const GameContext& context() const { return context_; }
  // The labels of every screen, once start() has loaded them.
  const TextCatalog& catalog() const { return catalog_; }
  // Why start-up stopped, when shipped data was broken.
  const std::optional<std::string>& startupError() const { return startupError_; }

 private:
  bool loadLayouts(int first, int last);
  // False, with the reason in the log and on screen, when the board cannot build level `Level`.
  bool levelCanStart(int Level);
  void failStartup(const LoadError& error);
  void placeScreen(Node& screen);
  mervalo::Tips* tips() const;

  GameContext context_;
  TextCatalog catalog_;
  std::optional<std::string> startupError_;
};

}  // namespace mervalo
