// What the bridge reaches above it, as doubles that count their calls: for the bridge's tests and the fuzz
// target of the host's callbacks.
#pragma once

#include <functional>
#include <string>

#include "game/services/loading_screen.h"
#include "game/services/scene_flow.h"

namespace mervalo::testing {

class FakeLoading final : public LoadingScreen {
 public:
  void close() override { ++closes; }
  void showSplashLoading() override { ++splashes; }
  void changeLogo() override { ++logos; }
  int closes = 0, splashes = 0, logos = 0;
};

class FakeSceneFlow final : public SceneFlow {
 public:
  void showScene(SceneType, int) override {}
  void refreshTitleInfo() override {}
  void refreshLanguage() override {}
  void showTipsMainMoney() override {}
  void showTipsMainNoGold() override {}
  void showTipsMainNoSpirit(std::function<void()>) override {}
  void spendSpirit(std::function<void()>) override {}
  void showTipsText(TipsMessage) override {}
  void showWangzhuan() override { ++wangzhuanShown; }
  int wangzhuanShown = 0;
};

}  // namespace mervalo::testing
