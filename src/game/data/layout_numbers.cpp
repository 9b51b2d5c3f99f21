/*
 * Turns the text of one JSON scalar into an int32 or a float, or gives nullopt when the whole text
 * is not an acceptable number in range. The integer readers first have splitNumber check the
 * syntax and cut out the digit runs, then work on those digits in int64, with a detour through
 * double only for an exponent. The float reader tries a short exact route first and falls back to
 * the syntax check plus a general conversion. No state is kept between calls.
 */
#include "game/data/layout_numbers.h"

#include <charconv>
#include <cmath>
#include <cstdint>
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

// The views in the result point into `text`, so they last only as long as its characters.
// "-007.50e2" gives negative, whole "007", fraction "50" and hasExponent.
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
    // "5." fails here, so an empty fraction in a returned result means that no point was written.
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
  // Written as a negated range test so that NaN fails too; casting a value outside the range would
  // be undefined.
  if (!(value >= std::numeric_limits<std::int32_t>::min() &&
        value <= std::numeric_limits<std::int32_t>::max())) {
    return std::nullopt;
  }
  return static_cast<std::int32_t>(value);
}

// Expects at least one digit, digits only. One zero is kept, so "000" reads as 0, and the length
// cap, applied after leading zeros go, means from_chars cannot overflow.
std::optional<std::int64_t> wholeMagnitude(std::string_view digits) {
  while (digits.size() > 1 && digits.front() == '0') digits.remove_prefix(1);
  if (digits.size() > 12) return std::nullopt;  // far beyond int32 either way
  std::int64_t value = 0;
  std::from_chars(digits.data(), digits.data() + digits.size(), value);
  return value;
}

std::optional<std::int32_t> fromMagnitude(bool negative, std::int64_t magnitude) {
  // The sign goes on in 64 bits because 2147483648 is valid only when negative.
  const std::int64_t value = negative ? -magnitude : magnitude;
  if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max()) {
    return std::nullopt;
  }
  return static_cast<std::int32_t>(value);
}

// Plain decimals ("12.5", "-0.03", "100") whose digits make an integer of at most 2^24 with at most ten of
// them after the point: that integer and the power of ten are both exact floats, so one division rounds
// to the nearest float, as from_chars would. Nothing for any other text.
std::optional<float> simpleDecimal(std::string_view text) {
  static constexpr float kTens[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f, 1e8f, 1e9f, 1e10f};
  std::size_t i = 0;
  const bool negative = i < text.size() && text[i] == '-';
  if (negative) ++i;
  std::uint32_t digits = 0;
  std::size_t whole = 0, fraction = 0;
  for (; i < text.size() && isDigit(text[i]); ++i, ++whole) {
    digits = digits * 10 + static_cast<std::uint32_t>(text[i] - '0');
    // Checking after each digit keeps the next multiplication inside 32 bits.
    if (digits > (1u << 24)) return std::nullopt;
  }
  if (whole == 0) return std::nullopt;
  if (i < text.size() && text[i] == '.') {
    for (++i; i < text.size() && isDigit(text[i]); ++i, ++fraction) {
      digits = digits * 10 + static_cast<std::uint32_t>(text[i] - '0');
      // `fraction` still counts the earlier digits here: the tenth passes at 9 and the eleventh
      // fails, so kTens is never indexed past 10.
      if (digits > (1u << 24) || fraction >= 10) return std::nullopt;
    }
    if (fraction == 0) return std::nullopt;
  }
  if (i != text.size()) return std::nullopt;
  // "12.5" arrives as digits 125 and fraction 1, giving 125 / 10. Negating afterwards lets "-0"
  // keep its sign.
  const float value = static_cast<float>(digits) / kTens[fraction];
  return negative ? -value : value;
}

}  // namespace

std::optional<std::int32_t> parseDecimalInt(std::string_view text) {
  const auto parts = splitNumber(text);
  // Goes by spelling, not value: "5.0" and "1e3" are refused.
  if (!parts || !parts->fraction.empty() || parts->hasExponent) return std::nullopt;
  const auto magnitude = wholeMagnitude(parts->whole);
  if (!magnitude) return std::nullopt;
  return fromMagnitude(parts->negative, *magnitude);
}

std::optional<std::int32_t> parseFlooredInt(std::string_view text) {
  const auto parts = splitNumber(text);
  if (!parts) return std::nullopt;
  // An exponent moves the point, so the digit runs alone no longer show the whole part: "-25e-1"
  // is -2.5 and floors to -3.
  if (parts->hasExponent) {
    double value = 0;
    const auto [end, ec] = floatFromChars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return toInt32(std::floor(value));
  }
  auto magnitude = wholeMagnitude(parts->whole);
  if (!magnitude) return std::nullopt;
  // "-3.5" has magnitude 3, raised to 4, and gives -4, while "-3.0" stays -3.
  const bool hasFraction = parts->fraction.find_first_not_of('0') != std::string_view::npos;
  // Below zero, any fraction pushes the floor one further down.
  if (parts->negative && hasFraction) ++*magnitude;
  return fromMagnitude(parts->negative, *magnitude);
}

std::optional<float> parseDecimalFloat(std::string_view text) {
  if (const auto quick = simpleDecimal(text)) return quick;  // the currency table's amounts, nearly all
  if (!splitNumber(text)) return std::nullopt;               // keeps out "inf", "nan", "+1", hex
  float value = 0;
  const auto [end, ec] = floatFromChars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace mervalo
