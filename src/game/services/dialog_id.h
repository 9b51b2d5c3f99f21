// The nine modal dialogs under the dialog host, and the names they go by in the host's TipsType.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace mervalo {

enum class DialogId {
  TipsGameMenu,
  TipsLanguage,
  TipsResult,
  ChoosePay,
  TipsFail,
  TipsMoney,
  TipsNoGold,
  TipsNoSpirit,
  TipsMenu,
};

inline constexpr std::array<std::string_view, 9> kDialogNames = {"TipsGameMenu", "TipsLanguage", "TipsResult",
                                                                 "ChoosePay",    "TipsFail",     "TipsMoney",
                                                                 "TipsNoGold",   "TipsNoSpirit", "TipsMenu"};

constexpr std::string_view dialogName(DialogId id) { return kDialogNames[static_cast<std::size_t>(id)]; }

// The dialog a name stands for; nullopt for a name that is none of the nine.
constexpr std::optional<DialogId> dialogNamed(std::string_view name) {
  for (std::size_t i = 0; i < kDialogNames.size(); ++i)
    if (kDialogNames[i] == name) return static_cast<DialogId>(i);
  return std::nullopt;
}

}  // namespace mervalo
