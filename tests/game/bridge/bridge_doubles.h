// What the bridge reaches above it, as doubles that count their calls.
#pragma once

#include <functional>
#include <string>

#include "game/services/loading_screen.h"
#include "game/services/scene_flow.h"

namespace mervalo::testing {

// The counters run on until a test zeroes them, as one that builds several bridges over the same
// fake must do.
class FakeLoading final : public LoadingScreen {
 public:
  void close() override { ++closes; }
  void ShowSplashLoading() override { ++splashes; }
  void ChangeLogo() override { ++logos; }
  int closes = 0, splashes = 0, logos = 0;
};

// Only showWangzhuan is counted. The other calls do nothing, and the callbacks handed to
// ShowTipsMainNoSpirit and spendSpirit are dropped without being run.
class FakeSceneFlow final : public SceneFlow {
 public:
  void ShowScene(SceneType, int) override {}
  void RefreshTitleInfo() override {}
  void RefreshLanguage() override {}
  void ShowTipsMainMoney() override {}
  void ShowTipsMainNoGold() override {}
  void ShowTipsMainNoSpirit(std::function<void()>) override {}
  void spendSpirit(std::function<void()>) override {}
  void ShowTipsText(TipsMessage) override {}
  void showWangzhuan() override { ++wangzhuanShown; }
  int wangzhuanShown = 0;
};

}  // namespace mervalo::testing
