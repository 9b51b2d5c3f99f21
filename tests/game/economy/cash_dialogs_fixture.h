// The whole scene with a host that records every call, for the cash balance dialog and the payout-card
// popup: both reach the host (an interstitial, the pick events) and the store the test holds. The host,
// the restart and the taps are GameSceneTest's.
#pragma once

#include "../root/game_scene_fixture.h"
#include "game/economy/choose_pay_popup.h"
#include "game/economy/tips_money.h"

namespace mervalo::testing {

class CashDialogsTest : public GameSceneTest {
 protected:
  TipsMoney& money() { return static_cast<TipsMoney&>(*tips().TipsMoney); }
  ChoosePayPopup& popup() { return static_cast<ChoosePayPopup&>(*tips().ChoosePay); }
};

}  // namespace mervalo::testing
