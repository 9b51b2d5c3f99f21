/*
 * Sets the toast's words and runs its timing. The typed show() picks the text through setFor() and
 * then starts fadeIn(), while the named one first turns a known name into its message. showDraw(),
 * showNOAD() and showSpiritMax() change the words alone and leave the panel's visibility as it is.
 */
#include "game/menus/tips_text.h"

#include "engine/scene/canvas_group.h"
#include "engine/scene/image.h"
#include "engine/scene/label.h"
#include "engine/scene/node.h"
#include "game/data/public.h"
#include "game/services/view_kit.h"
#include "game/text/text_catalog.h"
#include "game/text/text_names.h"
#include "game/text/tips_texts.h"

namespace mervalo {
namespace {

std::string_view entryOf(TipsMessage message) {
  switch (message) {
    case TipsMessage::NOAD:
      return text::toastNoAd;
    case TipsMessage::SpiritMax:
      return text::toastSpiritMax;
    case TipsMessage::Draw:
      return text::toastDraw;
  }
  return {};
}

}  // namespace

void TipsText::setFor(TipsMessage message) {
  if (!lab_text) return;
  const std::string& key = pub_.Language;
  if (catalog_) {
    const auto amount = withdrawalAmount(key);
    // The amount goes along whichever message is set; a language without one gives an empty
    // string.
    catalog_->apply(lab_text, entryOf(message), key, {{"amount", std::string(amount.value_or(""))}});
    return;
  }
  // When there is no text for this message and language, the label keeps what it had.
  if (auto text = tipsText(message, key)) lab_text->setText(std::move(*text));
}

void TipsText::showDraw() { setFor(TipsMessage::Draw); }
void TipsText::showNOAD() { setFor(TipsMessage::NOAD); }
void TipsText::showSpiritMax() { setFor(TipsMessage::SpiritMax); }

void TipsText::show(std::string_view type) {
  if (type == "Draw") return show(TipsMessage::Draw);
  if (type == "NOAD") return show(TipsMessage::NOAD);
  if (type == "SpiritMax") return show(TipsMessage::SpiritMax);
  fadeIn();
}

void TipsText::show(TipsMessage type) {
  setFor(type);
  fadeIn();
}

void TipsText::fadeIn() {
  Node& panel = node();
  // An older message's fade would otherwise hide this one early.
  running_.Kill();
  panel.setActive(true);
  CanvasGroup* group = panel.getComponent<CanvasGroup>();
  if (!group) group = &panel.addComponent<CanvasGroup>();
  // A finished fade leaves the group at 0 and an interrupted one partway, so the opacity is put
  // back before the new sequence. A message shown 1.2 s after another is full until 2.2 s, and its
  // panel is switched off at 2.7 s.
  group->alpha = 1;
  running_ = tween::sequence(panel)
                 .appendInterval(kVisibleSeconds)
                 .append(tween::fade(panel, 0, kFadeSeconds))
                 .onComplete([&panel] { panel.setActive(false); });
}

// The sequence's callback holds the panel by reference and must not run once the node is gone.
void TipsText::onDestroy() { running_.Kill(); }

TipsText& attachTipsText(Node& panel, Public& pub, const TextCatalog* catalog) {
  panel.addComponent<CanvasGroup>().blocksRaycasts = false;  // a toast never takes a tap
  Image& back = panel.addComponent<Image>("art/ui/toast.png");
  back.border = {46, 0, 46, 0};
  back.raycastTarget = false;
  Label& text = ui::label(panel, "lab_text", {0, 0}, {panel.size().x - 60, panel.size().y - 30}, "", 38);
  text.raycastTarget = false;
  TipsText& tips = panel.addComponent<TipsText>(pub, catalog);
  tips.lab_text = &text;
  return tips;
}

}  // namespace mervalo
