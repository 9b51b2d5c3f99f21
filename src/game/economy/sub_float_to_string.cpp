#include <charconv>
#include <cmath>

#include "engine/core/float_chars.h"
#include "game/economy/sub_float_to_string.h"

namespace mervalo {
namespace {

std::string groupThousands(const std::string& digits) {
  std::string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

// Rounds the shortest decimal form of `number` half away from zero to `decimals` places.
std::string formatAmount(float number, std::size_t decimals) {
  char buf[128];
  const auto [end, ec] = floatToCharsFixed(buf, buf + sizeof buf, number);
  if (ec != std::errc{}) return "0";
  std::string_view text(buf, static_cast<std::size_t>(end - buf));
  bool negative = false;
  if (!text.empty() && text.front() == '-') {
    negative = true;
    text.remove_prefix(1);
  }
  const std::size_t dot = text.find('.');
  std::string whole(text.substr(0, dot));
  std::string frac(dot == std::string_view::npos ? std::string_view{} : text.substr(dot + 1));

  const bool roundUp = frac.size() > decimals && frac[decimals] >= '5';
  frac.resize(decimals, '0');
  std::string digits = whole + frac;
  if (roundUp) {
    std::size_t i = digits.size();
    while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
    if (i == 0) {
      digits.insert(digits.begin(), '1');
    } else {
      ++digits[i - 1];
    }
  }
  whole = digits.substr(0, digits.size() - decimals);
  frac = digits.substr(digits.size() - decimals);
  const std::size_t firstDigit = whole.find_first_not_of('0');
  whole = firstDigit == std::string::npos ? "0" : whole.substr(firstDigit);
  // A negative amount that rounds to nothing shows without its sign.
  if (digits.find_first_not_of('0') == std::string::npos) negative = false;

  std::string out = negative ? "-" : "";
  out += groupThousands(whole);
  if (decimals > 0) out += "." + frac;
  return out;
}

}  // namespace

std::string subFloatToString(float number, int /*startX*/, int /*length*/) {
  if (!std::isfinite(number)) return "0";
  const bool whole = number >= 100.0f || number == 0.0f;
  return formatAmount(number, whole ? 0 : 2);
}

}  // namespace mervalo
