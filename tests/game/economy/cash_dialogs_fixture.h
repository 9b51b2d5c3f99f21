// The whole scene with a host that records every call, for the cash balance dialog and the payout-card
// popup: both reach the host (an interstitial, the pick events) and the store the test holds.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../bridge/bridge_fixture.h"
#include "../root/game_scene_fixture.h"
#include "game/economy/choose_pay_popup.h"
#include "game/economy/tips_money.h"
#include "game/services/tips.h"

namespace mervalo::testing {

// Built before the scene and gone after it: the bridge on the scene points at it until the end.
struct RecordingHost {
  FakeHost recorder;
};

class CashDialogsTest : public RecordingHost, public GameSceneTest {
 protected:
  // The host's start-up checks end at 15 s; after that the loading screen has closed.
  static constexpr float kHostBootSeconds = 16;

  Main& bootWithHost() {
    GameContext c = context();
    c.host = &recorder;
    c.shaper = shaper;
    main = &buildGameScene(live(), c);
    run(kHostBootSeconds);
    return *main;
  }
  // The next run of the game: a new scene over the same store. The old one is left as it was, never
  // updated again.
  Main& restart() {
    next_ = std::make_unique<Scene>();
    recorder.calls.clear();
    return bootWithHost();
  }
  Scene& live() { return next_ ? *next_ : scene; }
  void run(double seconds) {
    for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5); i < n; ++i) live().update(kFrame);
  }
  // A finger on the node's centre, as a player taps it.
  void tap(const Node& node) {
    const Vec2 at = node.worldRect().center();
    live().pointerDown(at);
    live().pointerUp(at);
  }
  const ArabicShaper* shaper = nullptr;

  Tips& tips() { return *main->Tips->getComponent<Tips>(); }
  TipsMoney& money() { return static_cast<TipsMoney&>(*tips().TipsMoney); }
  ChoosePayPopup& popup() { return static_cast<ChoosePayPopup&>(*tips().ChoosePay); }
  // The mask where no dialog covers it, near the bottom-left corner.
  void tapMask() {
    const Rect r = tips().Mask->worldRect();
    const Vec2 at{r.x + 20, r.y + r.h - 20};
    live().pointerDown(at);
    live().pointerUp(at);
  }

 private:
  std::unique_ptr<Scene> next_;
};

}  // namespace mervalo::testing
