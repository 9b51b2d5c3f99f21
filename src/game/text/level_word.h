// The word before the level number on the play button, per country key.
#pragma once

#include <optional>
#include <string_view>

namespace mervalo {

// Nothing for a key without a word: the label then stays as it is.
std::optional<std::string_view> levelWord(std::string_view countryKey);

}  // namespace mervalo
