#include "game/menus/tips_fail.h"

#include "engine/scene/button.h"
#include "engine/scene/image.h"
#include "engine/scene/label.h"
#include "engine/scene/node.h"
#include "game/board/game_layer.h"
#include "game/bridge/cross_android_object.h"
#include "game/data/public.h"
#include "game/services/scene_flow.h"
#include "game/services/view_kit.h"
#include "game/text/text_catalog.h"
#include "game/text/text_names.h"

namespace mervalo {

TipsFail::TipsFail(const Links& links)
    : TipsDialog(DialogId::TipsFail),
      pub_(links.pub),
      bridge_(links.bridge),
      catalog_(links.catalog),
      board_(links.board),
      energy_(links.energy),
      notices_(links.notices) {}

void TipsFail::show() {
  open();
  const std::string& key = pub_.Language;
  catalog_.apply(lab_title, text::failTitle, key);
  catalog_.apply(lab_str, text::failHint, key);
  catalog_.apply(lab_continue, text::failContinue, key);
  catalog_.apply(lab_retry, text::failRetry, key);
  catalog_.apply(lab_close, text::failHome, key);
}

void TipsFail::onClick(FailButton type) {
  if (closing()) return;
  switch (type) {
    case FailButton::btn_continue:
      continueAfterVideo();
      return;
    case FailButton::btn_retry:
      retry();
      return;
  }
}

void TipsFail::continueAfterVideo() {
  // A tap while a video is asked for does nothing: the standing request is the one this dialog hears.
  if (bridge_.videoStanding()) return;
  bridge_.showRewardedVideo(heardOnce([this](VideoOutcome result) {
    if (result == VideoOutcome::Succeed) {
      // With fewer tiles in the tray the surplus undos find nothing to take back.
      for (int k = 0; k < kTilesBack; ++k) board_.undoLast();
      shrinkAndHide();
    } else {
      notices_.showTipsText(TipsMessage::NOAD);
    }
  }));
}

// The retry costs a unit like any start; with none, the out-of-energy dialog opens over this one, and this
// one stays until energy is there (or the player leaves it, which gives the level up).
void TipsFail::retry() {
  energy_.spendSpirit([this] {
    if (closing()) return;
    board_.repeatStartGame();
    shrinkAndHide();
  });
}

void TipsFail::close() {
  if (closing()) return;
  shrinkAndHide([this] { board_.backToMenu(); });
}

TipsFail& buildTipsFail(Node& host, const TipsFail::Links& links) {
  Node& dialog = ui::dialogFrame(host, "TipsFail", {0, 40}, {780, 820}, "Failure", 54);
  TipsFail& fail = dialog.addComponent<TipsFail>(links);
  fail.lab_title = dialog.find("Ribbon/Text")->getComponent<Label>();
  fail.lab_str = &ui::label(dialog, "lab_info", {0, 220}, {700, 110}, "Use props to continue", 42, ui::kInk,
                            HAlign::Center, false);

  Button& more = ui::button(dialog, "btn_continue", {0, 60}, {540, 150},
                            "art/ui/button_large_green_normal.png", "Continue", 54);
  Node& caption = *more.node().find("Text");
  caption.setLocalPosition({45, 6});
  caption.setSize({400, 110});
  fail.lab_continue = caption.getComponent<Label>();
  // The play sign says a video is what it costs.
  ui::image(more.node(), "Video", {-195, 6}, {76, 76}, "art/ui/icon_play.png").raycastTarget = false;
  more.onClick.add([&fail] { fail.onClick(FailButton::btn_continue); });

  Button& retry = ui::button(dialog, "btn_retry", {0, -110}, {500, 130},
                             "art/ui/button_medium_orange_normal.png", "Retry", 46);
  Node& retryCaption = *retry.node().find("Text");
  retryCaption.setLocalPosition({35, 6});
  retryCaption.setSize({390, 100});
  fail.lab_retry = retryCaption.getComponent<Label>();
  ui::image(retry.node(), "Energy", {-185, 6}, {70, 70}, "art/ui/icon_energy.png").raycastTarget = false;
  retry.onClick.add([&fail] { fail.onClick(FailButton::btn_retry); });

  Button& home = ui::button(dialog, "btn_home", {0, -270}, {460, 120}, "art/ui/button_medium_red_normal.png",
                            "Back To Home", 44);
  fail.lab_close = home.node().find("Text")->getComponent<Label>();
  home.onClick.add([&fail] { fail.close(); });
  return fail;
}

}  // namespace mervalo
