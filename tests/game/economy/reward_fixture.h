// The board in the whole scene against GameSceneTest's host, whose adverts answer when the test says, with
// the economy's dialogs at hand.
#pragma once

#include <string>

#include "../board/game_layer_fixture.h"
#include "engine/scene/node.h"
#include "game/economy/tips_no_gold.h"
#include "game/economy/tips_no_spirit.h"
#include "game/economy/tips_result.h"
#include "game/menus/tips_fail.h"
#include "game/services/tips.h"

namespace mervalo::testing {

class RewardScreen : public BoardScreen {
 protected:
  RewardScreen() {
    // The attribution check ends at once, so start-up is not held up.
    fakeHost.statusOnPoll = "0";
    host = &fakeHost;
  }

  void SetUp() override {
    BoardScreen::SetUp();
    fakeHost.calls.clear();
    state().localStorage.Gold = 0;
    prefs.setInt("Gold", 0);
  }

  // The host's word on the rewarded video asked for last, delivered between frames as the app does.
  void answerVideo(bool watched) {
    fakeHost.inbox.post({watched ? "WatchRewardVideoComplete" : "WatchRewardVideoFail", ""});
    run(0.05);
  }
  int videosAsked() const { return fakeHost.count("showRewardedVideo"); }
  int interstitials() const { return fakeHost.count("showInterstitialAd"); }

  // Wins level index `level` on a flat board of three tiles; the reward dialog is open afterwards.
  void winLevel(int level) {
    startFlat(3, 1, level);
    for (int k = 0; k < 3; ++k) tapPicture(0);
    run(0.5);
  }
  // Fills the tray with seven different pictures: the fail dialog is open afterwards.
  void loseLevel(int level = 0) {
    startFlat(21, 7, level);
    for (std::size_t w = 0; w < 7; ++w) tapPicture(w);
    run(0.5);
  }

  // A finger on the node's centre; dialogs are given the time to pop open first.
  void press(const std::string& path) {
    run(0.25);
    Node* node = scene.find(path);
    ASSERT_NE(node, nullptr) << path;
    ASSERT_TRUE(node->activeInHierarchy()) << path;
    GameSceneTest::tap(*node);  // BoardScreen's tap takes a tile
  }
  // A tap on the mask beside the dialogs, once they have popped open.
  void tapMask() {
    run(0.25);
    GameSceneTest::tapMask();
  }

  TipsResult& result() { return static_cast<TipsResult&>(*tips().TipsResult); }
  TipsFail& fail() { return static_cast<TipsFail&>(*tips().TipsFail); }
  TipsNoGold& noGold() { return static_cast<TipsNoGold&>(*tips().TipsNoGold); }
  TipsNoSpirit& noSpirit() { return static_cast<TipsNoSpirit&>(*tips().TipsNoSpirit); }

  void setEnergy(int spirit) {
    state().localStorage.Spirit = spirit;
    prefs.setInt("Spirit", spirit);
  }
  void setAllowance(int count) {
    state().ShowADCount = count;
    prefs.setInt("ShowADCount", count);
  }
  int gold() const { return state().localStorage.Gold; }
  int energy() const { return state().localStorage.Spirit; }
  bool onBoard() const { return main->boardScreen()->activeSelf() && !main->menuScreen()->activeSelf(); }
};

}  // namespace mervalo::testing
