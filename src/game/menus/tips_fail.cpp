#include "game/menus/tips_fail.h"

#include "engine/scene/button.h"
#include "engine/scene/image.h"
#include "engine/scene/label.h"
#include "engine/scene/node.h"
#include "game/board/game_layer.h"
#include "game/services/scene_flow.h"
#include "game/services/view_kit.h"

namespace mervalo {

void TipsFail::btn_repeat() {
  hide();
  if (_GameLayer) _GameLayer->RepeatStartGame();
}

void TipsFail::btn_back() {
  hide();
  if (_GameLayer) _GameLayer->backToMenu();
}

void TipsFail::close() { btn_back(); }

TipsFail& buildTipsFail(Node& host) {
  Node& dialog = ui::dialogFrame(host, "TipsFail", {0, 40}, {780, 640}, "Out of space!", 54);
  TipsFail& fail = dialog.addComponent<TipsFail>();
  ui::label(dialog, "lab_info", {0, 120}, {640, 120}, "The tray is full.", 46, ui::kInk, HAlign::Center,
            false);

  Button& retry = ui::button(dialog, "btn_retry", {0, -50}, {520, 150},
                             "art/ui/button_large_green_normal.png", "Retry", 60);
  retry.onClick.add([&fail] { fail.btn_repeat(); });
  fail.btn_retry = &retry.node();
  Button& home = ui::button(dialog, "btn_home", {0, -210}, {340, 120}, "art/ui/button_medium_red_normal.png",
                            "Home", 48);
  home.onClick.add([&fail] { fail.btn_back(); });
  fail.btn_home = &home.node();
  return fail;
}

}  // namespace mervalo
