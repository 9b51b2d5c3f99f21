// Reading numbers from the text a data file spells them with: "123.9", "-0.5", "2", "1e3".
// Working on the text (not on a double) keeps flooring exact however many digits follow the point.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace mervalo {

// A decimal integer: optional '-', digits only. "12.5" and "1e2" are not integers.
std::optional<std::int32_t> parseDecimalInt(std::string_view text);

// A decimal number (JSON number syntax) rounded down, towards minus infinity: "123.9" -> 123, "-0.5" -> -1.
std::optional<std::int32_t> parseFlooredInt(std::string_view text);

// A decimal number (JSON number syntax) to the nearest float.
std::optional<float> parseDecimalFloat(std::string_view text);

}  // namespace mervalo
