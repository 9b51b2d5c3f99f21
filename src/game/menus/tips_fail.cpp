#include "game/menus/tips_fail.h"

#include "engine/scene/button.h"
#include "engine/scene/image.h"
#include "engine/scene/label.h"
#include "engine/scene/node.h"
#include "game/board/game_layer.h"
#include "game/data/public.h"
#include "game/services/scene_flow.h"
#include "game/services/view_kit.h"
#include "game/text/text_catalog.h"
#include "game/text/text_names.h"

namespace mervalo {

void TipsFail::show() {
  open();
  if (!catalog) return;
  const std::string& key = Public::Instance().Language;
  catalog->apply(lab_title, text::failTitle, key);
  catalog->apply(lab_str, text::failHint, key);
  catalog->apply(lab_retry, text::failRetry, key);
  catalog->apply(lab_close, text::failHome, key);
}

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
  Node& dialog = ui::dialogFrame(host, "TipsFail", {0, 40}, {780, 640}, "Failure", 54);
  TipsFail& fail = dialog.addComponent<TipsFail>();
  fail.lab_title = dialog.find("Ribbon/Text")->getComponent<Label>();
  fail.lab_str = &ui::label(dialog, "lab_info", {0, 120}, {700, 120}, "Use props to continue", 42, ui::kInk,
                            HAlign::Center, false);

  Button& retry = ui::button(dialog, "btn_retry", {0, -50}, {520, 150},
                             "art/ui/button_large_green_normal.png", "Retry", 60);
  retry.onClick.add([&fail] { fail.btn_repeat(); });
  fail.btn_retry = &retry.node();
  fail.lab_retry = retry.node().find("Text")->getComponent<Label>();
  Button& home = ui::button(dialog, "btn_home", {0, -210}, {460, 120}, "art/ui/button_medium_red_normal.png",
                            "Back To Home", 44);
  fail.lab_close = home.node().find("Text")->getComponent<Label>();
  home.onClick.add([&fail] { fail.btn_back(); });
  fail.btn_home = &home.node();
  return fail;
}

}  // namespace mervalo
