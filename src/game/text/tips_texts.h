// The toast messages per country key. English only for now: every key gets the English text, the
// withdrawal one with that country's minimum amount; the text catalog replaces the body of tipsText.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/services/tips_message.h"

namespace mervalo {

// Nothing for a key that is not one of the 35: the label then keeps its text.
std::optional<std::string> tipsText(TipsMessage message, std::string_view countryKey);

// The minimum withdrawal as the texts write it ("$50", "5000円"); nothing for an unknown key.
std::optional<std::string_view> withdrawalAmount(std::string_view countryKey);

}  // namespace mervalo
