/*
 * Converts floating-point numbers to text and back. The public functions pass to std::from_chars
 * and std::to_chars when __cpp_lib_to_chars is defined, else to the portable namespace, which is
 * compiled in both cases. Its reading half measures the number first and hands just that stretch
 * to strtof or strtod; its writing half collects the digits, then lays them out as fixed or
 * scientific text.
 */
#include "engine/core/float_chars.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace mervalo {

#if defined(__cpp_lib_to_chars)

std::from_chars_result floatFromChars(const char* first, const char* last, float& value) {
  return std::from_chars(first, last, value);
}
std::from_chars_result floatFromChars(const char* first, const char* last, double& value) {
  return std::from_chars(first, last, value);
}
std::to_chars_result floatToChars(char* first, char* last, float value) {
  return std::to_chars(first, last, value);
}
std::to_chars_result floatToCharsFixed(char* first, char* last, float value) {
  return std::to_chars(first, last, value, std::chars_format::fixed);
}

#else

std::from_chars_result floatFromChars(const char* first, const char* last, float& value) {
  return portable::floatFromChars(first, last, value);
}
std::from_chars_result floatFromChars(const char* first, const char* last, double& value) {
  return portable::floatFromChars(first, last, value);
}
std::to_chars_result floatToChars(char* first, char* last, float value) {
  return portable::floatToChars(first, last, value, false);
}
std::to_chars_result floatToCharsFixed(char* first, char* last, float value) {
  return portable::floatToChars(first, last, value, true);
}

#endif

double shortestDouble(float value) {
  char text[32];
  const auto [end, ec] = floatToChars(text, text + sizeof text, value);
  // A failed read leaves its target alone, so the plainly widened value is what remains if either
  // step fails.
  double shortest = value;
  if (ec == std::errc{}) floatFromChars(text, end, shortest);
  return shortest;
}

namespace portable {
namespace {

// The longest number text std::from_chars takes part of: digits, a point, an exponent, "inf", "nan".
std::size_t numberPrefix(const char* first, const char* last) {
  const char* p = first;
  if (p != last && *p == '-') ++p;
  // The longer word is tried first, or "infinity" would be taken as "inf" with five characters
  // left over.
  for (const char* word : {"infinity", "inf", "nan"}) {
    const std::size_t n = std::strlen(word);
    bool same = static_cast<std::size_t>(last - p) >= n;
    for (std::size_t i = 0; same && i < n; ++i) same = (p[i] | 0x20) == word[i];
    if (same) return p + n - first;
  }
  const char* digits = p;
  while (p != last && *p >= '0' && *p <= '9') ++p;
  if (p != last && *p == '.') ++p;
  while (p != last && *p >= '0' && *p <= '9') ++p;
  // Without a digit there is no number: an empty text, a lone "-" and "-." all give 0.
  if (p == digits || (p == digits + 1 && *digits == '.')) return 0;
  if (p != last && (*p == 'e' || *p == 'E')) {
    const char* e = p + 1;
    if (e != last && (*e == '-' || *e == '+')) ++e;
    const char* expDigits = e;
    while (e != last && *e >= '0' && *e <= '9') ++e;
    // An exponent counts only with digits after it: "2e+" yields the length of "2" and leaves "e+"
    // unread.
    if (e != expDigits) p = e;
  }
  return p - first;
}

template <typename T, typename Parse>
std::from_chars_result parseWith(const char* first, const char* last, T& value, Parse parse) {
  // The cut keeps strtof and strtod from taking more than from_chars would: of "0x10" they see
  // just "0", and a leading space or '+' gives length 0.
  const std::size_t n = numberPrefix(first, last);
  if (n == 0) return {first, std::errc::invalid_argument};
  const std::string text(first, n);  // the C library wants an ending zero
  // The C functions set errno on a range error but do not clear it on success.
  errno = 0;
  const T parsed = parse(text.c_str());
  if (errno == ERANGE) return {first + n, std::errc::result_out_of_range};
  value = parsed;
  return {first + n, std::errc{}};
}

}  // namespace

std::from_chars_result floatFromChars(const char* first, const char* last, float& value) {
  return parseWith(first, last, value, [](const char* s) { return std::strtof(s, nullptr); });
}
std::from_chars_result floatFromChars(const char* first, const char* last, double& value) {
  return parseWith(first, last, value, [](const char* s) { return std::strtod(s, nullptr); });
}

std::to_chars_result floatToChars(char* first, char* last, float value, bool fixedOnly) {
  std::string out;
  // signbit also sees the minus of -0.0, which a comparison with zero would miss; the digits below
  // come from the absolute value.
  if (std::signbit(value)) out += '-';
  if (std::isnan(value) || std::isinf(value)) {
    out += std::isnan(value) ? "nan" : "inf";
  } else if (value == 0) {
    out += '0';
  } else {
    // The fewest significant digits that read back as the value: printf rounds to the nearest, and the
    // nearest of n digits reads back whenever any of n digits does.
    char buf[48];
    // Nine significant digits tell any two floats apart, so the last round, precision 8, is sure
    // to match.
    for (int precision = 0; precision < 9; ++precision) {
      std::snprintf(buf, sizeof buf, "%.*e", precision, static_cast<double>(std::fabs(value)));
      if (std::strtof(buf, nullptr) == std::fabs(value)) break;
    }
    // 1234.5f arrives as "1.2345e+03": digits becomes "12345" and exponent 3, so the point belongs
    // after the fourth digit.
    std::string digits;
    const char* p = buf;
    for (; *p != 'e'; ++p) {
      if (*p != '.') digits += *p;
    }
    const int exponent = std::atoi(p + 1);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

    std::string fixed;
    if (exponent + 1 >= static_cast<int>(digits.size())) {
      // A whole number: written with all its digits, as the standard library does, not padded with zeros.
      char whole[64];
      std::snprintf(whole, sizeof whole, "%.0f", static_cast<double>(std::fabs(value)));
      fixed = whole;
    } else if (exponent >= 0) {
      fixed = digits.substr(0, exponent + 1) + "." + digits.substr(exponent + 1);
    } else {
      fixed = "0." + std::string(-exponent - 1, '0') + digits;
    }
    std::string scientific = digits.substr(0, 1);
    if (digits.size() > 1) scientific += "." + digits.substr(1);
    char exp[16];
    std::snprintf(exp, sizeof exp, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    scientific += exp;
    // A tie goes to fixed: 10000 stays "10000" beside "1e+04", while 100000 becomes "1e+05".
    out += fixedOnly || fixed.size() <= scientific.size() ? fixed : scientific;
  }
  // The text is complete before the buffer is touched, so a buffer too short for it gets nothing
  // written.
  if (static_cast<std::size_t>(last - first) < out.size()) return {last, std::errc::value_too_large};
  std::memcpy(first, out.data(), out.size());
  return {first + out.size(), std::errc{}};
}

}  // namespace portable
}  // namespace mervalo
