#include "game/services/tips.h"

#include <utility>

#include "engine/anim/tween.h"
#include "engine/scene/button.h"
#include "engine/scene/node.h"
#include "game/services/dialog.h"

namespace mervalo {

void Tips::bindMask() {
  if (maskBound_ || !Mask) return;
  if (auto* button = Mask->getComponent<Button>()) {
    button->onClick.add([this] { onMaskClick(); });
    maskBound_ = true;
  }
}

TipsDialog* Tips::dialog(DialogId id) const {
  switch (id) {
    case DialogId::TipsGameMenu:
      return TipsGameMenu;
    case DialogId::TipsLanguage:
      return TipsLanguage;
    case DialogId::TipsResult:
      return TipsResult;
    case DialogId::ChoosePay:
      return ChoosePay;
    case DialogId::TipsFail:
      return TipsFail;
    case DialogId::TipsMoney:
      return TipsMoney;
    case DialogId::TipsNoGold:
      return TipsNoGold;
    case DialogId::TipsNoSpirit:
      return TipsNoSpirit;
    case DialogId::TipsMenu:
      return TipsMenu;
  }
  return nullptr;
}

TipsDialog* Tips::openDialog() const {
  TipsDialog* open = TipsType ? dialog(*TipsType) : nullptr;
  return open && open->hasNode() && open->node().activeInHierarchy() ? open : nullptr;
}

void Tips::onMaskClick() {
  if (!TipsType) return;
  // Emptied before the close runs: a close that opens another dialog (going on without energy opens the
  // out-of-energy dialog) leaves that dialog's name in place, so the mask can still close it.
  const DialogId type = *std::exchange(TipsType, std::nullopt);
  if (TipsDialog* open = dialog(type)) open->close();
}

void Tips::hideAll() {
  TipsType.reset();
  if (!hasNode()) return;
  for (const auto& child : node().children()) {
    if (!child->getComponent<TipsDialog>()) continue;
    tween::killAll(*child);  // a close still shrinking must not run its action later
    child->setActive(false);
  }
  node().setActive(false);
}

bool Tips::back() {
  if (!hasNode() || !node().activeInHierarchy() || !TipsType) return false;
  onMaskClick();
  return true;
}

}  // namespace mervalo
