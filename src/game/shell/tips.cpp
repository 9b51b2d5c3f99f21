#include "game/shell/tips.h"

#include <utility>

#include "engine/anim/tween.h"
#include "engine/scene/button.h"
#include "engine/scene/node.h"
#include "game/shell/dialog.h"

namespace mervalo {

void Tips::bindMask() {
  if (maskBound_ || !Mask) return;
  if (auto* button = Mask->getComponent<Button>()) {
    button->onClick.add([this] { onMaskClick(); });
    maskBound_ = true;
  }
}

TipsDialog* Tips::dialogNamed(const std::string& type) const {
  if (type == "TipsNoGold") return TipsNoGold;
  if (type == "TipsMoney") return TipsMoney;
  if (type == "TipsMenu") return TipsMenu;
  if (type == "TipsLanguage") return TipsLanguage;
  if (type == "TipsResult") return TipsResult;
  if (type == "TipsGameMenu") return TipsGameMenu;
  if (type == "ChoosePay") return ChoosePay;
  if (type == "TipsFail") return TipsFail;
  if (type == "TipsNoSpirit") return TipsNoSpirit;
  return nullptr;
}

void Tips::onMaskClick() {
  if (TipsType.empty()) return;
  // Emptied before the close runs: a close that opens another dialog (going on without energy opens the
  // out-of-energy dialog) leaves that dialog's name in place, so the mask can still close it.
  const std::string type = std::exchange(TipsType, std::string());
  if (TipsDialog* dialog = dialogNamed(type)) dialog->close();
}

void Tips::hideAll() {
  TipsType.clear();
  if (!hasNode()) return;
  for (const auto& child : node().children()) {
    if (!child->getComponent<TipsDialog>()) continue;
    tween::killAll(*child);  // a close still shrinking must not run its action later
    child->setActive(false);
  }
  node().setActive(false);
}

bool Tips::back() {
  if (!hasNode() || !node().activeInHierarchy() || TipsType.empty()) return false;
  onMaskClick();
  return true;
}

}  // namespace mervalo
