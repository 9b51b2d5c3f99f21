#include "game/data/layout_numbers.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "engine/core/float_chars.h"

namespace mervalo {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The parts of a number in JSON syntax (leading zeros tolerated, as hand-edited strings have them).
struct NumberParts {
  bool negative = false;
  std::string_view whole;
  std::string_view fraction;
  bool hasExponent = false;
};

std::optional<NumberParts> splitNumber(std::string_view text) {
  NumberParts parts;
  std::size_t i = 0;
  if (i < text.size() && text[i] == '-') {
    parts.negative = true;
    ++i;
  }
  const std::size_t wholeStart = i;
  while (i < text.size() && isDigit(text[i])) ++i;
  parts.whole = text.substr(wholeStart, i - wholeStart);
  if (parts.whole.empty()) return std::nullopt;
  if (i < text.size() && text[i] == '.') {
    const std::size_t fractionStart = ++i;
    while (i < text.size() && isDigit(text[i])) ++i;
    parts.fraction = text.substr(fractionStart, i - fractionStart);
    if (parts.fraction.empty()) return std::nullopt;
  }
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    parts.hasExponent = true;
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    const std::size_t expStart = i;
    while (i < text.size() && isDigit(text[i])) ++i;
    if (i == expStart) return std::nullopt;
  }
  if (i != text.size()) return std::nullopt;
  return parts;
}

std::optional<std::int32_t> toInt32(double value) {
  if (!(value >= std::numeric_limits<std::int32_t>::min() &&
        value <= std::numeric_limits<std::int32_t>::max())) {
    return std::nullopt;
  }
  return static_cast<std::int32_t>(value);
}

std::optional<std::int64_t> wholeMagnitude(std::string_view digits) {
  while (digits.size() > 1 && digits.front() == '0') digits.remove_prefix(1);
  if (digits.size() > 12) return std::nullopt;  // far beyond int32 either way
  std::int64_t value = 0;
  std::from_chars(digits.data(), digits.data() + digits.size(), value);
  return value;
}

std::optional<std::int32_t> fromMagnitude(bool negative, std::int64_t magnitude) {
  const std::int64_t value = negative ? -magnitude : magnitude;
  if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max()) {
    return std::nullopt;
  }
  return static_cast<std::int32_t>(value);
}

}  // namespace

std::optional<std::int32_t> parseDecimalInt(std::string_view text) {
  const auto parts = splitNumber(text);
  if (!parts || !parts->fraction.empty() || parts->hasExponent) return std::nullopt;
  const auto magnitude = wholeMagnitude(parts->whole);
  if (!magnitude) return std::nullopt;
  return fromMagnitude(parts->negative, *magnitude);
}

std::optional<std::int32_t> parseFlooredInt(std::string_view text) {
  const auto parts = splitNumber(text);
  if (!parts) return std::nullopt;
  if (parts->hasExponent) {
    double value = 0;
    const auto [end, ec] = floatFromChars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return toInt32(std::floor(value));
  }
  auto magnitude = wholeMagnitude(parts->whole);
  if (!magnitude) return std::nullopt;
  const bool hasFraction = parts->fraction.find_first_not_of('0') != std::string_view::npos;
  // Below zero, any fraction pushes the floor one further down.
  if (parts->negative && hasFraction) ++*magnitude;
  return fromMagnitude(parts->negative, *magnitude);
}

std::optional<float> parseDecimalFloat(std::string_view text) {
  if (!splitNumber(text)) return std::nullopt;  // keeps out "inf", "nan", "+1", hex
  float value = 0;
  const auto [end, ec] = floatFromChars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace mervalo
