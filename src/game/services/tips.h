// The dialog host: a full-screen mask under the game's nine modal dialogs. The last dialog opened writes
// its name into TipsType; a tap on the mask closes the dialog so named.
#pragma once

#include <optional>
#include <string_view>

#include "engine/scene/component.h"
#include "game/services/dialog_id.h"

namespace mervalo {

class TipsDialog;

class Tips : public Component {
 public:
  Node* Mask = nullptr;  // carries the Button whose click closes the open dialog
  // The nine dialogs; each stays null until its dialog is built. ChoosePay's close() is its onClose().
  TipsDialog* TipsGameMenu = nullptr;
  TipsDialog* TipsLanguage = nullptr;
  TipsDialog* TipsResult = nullptr;
  TipsDialog* ChoosePay = nullptr;
  TipsDialog* TipsFail = nullptr;
  TipsDialog* TipsMoney = nullptr;
  TipsDialog* TipsNoGold = nullptr;
  TipsDialog* TipsNoSpirit = nullptr;
  TipsDialog* TipsMenu = nullptr;

  void start() override { bindMask(); }
  // The host can be opened and tapped before its first frame: bind as soon as it is enabled.
  void onEnable() override { bindMask(); }
  void setTipsType(std::optional<DialogId> type) { TipsType = type; }
  std::optional<DialogId> tipsType() const { return TipsType; }
  // The name in TipsType, "" when empty.
  std::string_view tipsTypeName() const { return TipsType ? dialogName(*TipsType) : std::string_view{}; }

  // The mask's click: closes the dialog named in TipsType and empties it.
  void onMaskClick();
  // The platform back button: a mask tap while a dialog is open. False when no dialog took it.
  bool back();
  // Puts every dialog and the host away at once without their close actions (the win dialog's would start
  // the next level): for a level started from outside the menus.
  void hideAll();

  // The dialog in that slot, or null while it is not built.
  TipsDialog* dialog(DialogId id) const;
  // The dialog that the next mask tap closes, while it is showing; null when none.
  TipsDialog* openDialog() const;

 private:
  void bindMask();
  bool maskBound_ = false;
  std::optional<DialogId> TipsType;
};

}  // namespace mervalo
