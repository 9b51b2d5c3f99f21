#include "game/menus/tips_text.h"

#include "engine/scene/canvas_group.h"
#include "engine/scene/image.h"
#include "engine/scene/label.h"
#include "engine/scene/node.h"
#include "game/data/public.h"
#include "game/services/view_kit.h"
#include "game/text/tips_texts.h"

namespace mervalo {
namespace {

void setFor(Label* label, TipsMessage message) {
  if (!label) return;
  if (auto text = tipsText(message, Public::Instance().Language)) label->setText(std::move(*text));
}

}  // namespace

void TipsText::showDraw() { setFor(lab_text, TipsMessage::Draw); }
void TipsText::showNOAD() { setFor(lab_text, TipsMessage::NOAD); }
void TipsText::showSpiritMax() { setFor(lab_text, TipsMessage::SpiritMax); }

void TipsText::show(const std::string& type) {
  if (type == "Draw") {
    showDraw();
  } else if (type == "NOAD") {
    showNOAD();
  } else if (type == "SpiritMax") {
    showSpiritMax();
  }
  Node& panel = node();
  // An older message's fade would otherwise hide this one early.
  running_.Kill();
  panel.setActive(true);
  CanvasGroup* group = panel.getComponent<CanvasGroup>();
  if (!group) group = &panel.addComponent<CanvasGroup>();
  group->alpha = 1;
  running_ = tween::sequence(panel)
                 .appendInterval(kVisibleSeconds)
                 .append(tween::fade(panel, 0, kFadeSeconds))
                 .onComplete([&panel] { panel.setActive(false); });
}

void TipsText::onDestroy() { running_.Kill(); }

TipsText& attachTipsText(Node& panel) {
  panel.addComponent<CanvasGroup>().blocksRaycasts = false;  // a toast never takes a tap
  Image& back = panel.addComponent<Image>("art/ui/toast.png");
  back.border = {46, 0, 46, 0};
  back.raycastTarget = false;
  Label& text = ui::label(panel, "lab_text", {0, 0}, {panel.size().x - 60, panel.size().y - 30}, "", 38);
  text.raycastTarget = false;
  TipsText& tips = panel.addComponent<TipsText>();
  tips.lab_text = &text;
  return tips;
}

}  // namespace mervalo
