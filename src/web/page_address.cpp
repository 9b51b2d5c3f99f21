/*
 * Reads the page's query string into a PageAddress in one pass. parsePageAddress cuts the text
 * into names and values, decodes both, and hands them to apply, which checks the value and stores
 * it in its field. An empty string from apply means carry on, and any other text ends the parse as
 * its error. A name apply does not know also gives the empty string, so a foreign parameter passes
 * unread.
 */
#include "web/page_address.h"

#include <charconv>
#include <utility>

#include "engine/core/web_address.h"

namespace mervalo {
namespace {

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A form-encoded component: '+' is a space, %XX a byte; a broken escape stays as it is.
std::string decode(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '+') {
      out += ' ';
    } else if (text[i] == '%' && i + 2 < text.size() && hexDigit(text[i + 1]) >= 0 &&
               hexDigit(text[i + 2]) >= 0) {
      // Both digits must lie inside the text, so "%4" at the very end stays as written. %4A gives
      // 4 * 16 + 10 = 74, the letter J.
      out += static_cast<char>(hexDigit(text[i + 1]) * 16 + hexDigit(text[i + 2]));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// The desktop's --country, --attribution and --ads take the same values.
bool validCountry(const std::string& v) {
  return v.size() == 7 && v.compare(0, 5, "LANG_") == 0 && isLetter(v[5]) && isLetter(v[6]);
}
bool validAttribution(const std::string& v) { return v == "0" || v == "1" || v == "none"; }
bool validAds(const std::string& v) {
  if (v == "manual") return true;
  // Order and repeats do not matter: "ffs" passes, an empty value does not.
  return !v.empty() && v.find_first_not_of("sfn") == std::string::npos;
}

std::string apply(PageAddress& a, const std::string& name, const std::string& value) {
  if (name == "seed") {
    std::uint64_t seed = 0;
    auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), seed);
    // from_chars stops at the first character that is no digit: "7x" reads as 7 with p short of
    // the end, so it is refused. A number too large for 64 bits is refused through ec.
    if (value.empty() || ec != std::errc{} || p != value.data() + value.size())
      return "seed takes a whole number";
    a.seed = seed;
  } else if (name == "date") {
    a.date = CalendarDate::parse(value);
    if (!a.date) return "date takes a real day as YYYY-MM-DD";
  } else if (name == "time-server") {
    if (!isWebAddress(value)) return "time-server takes an http:// or https:// address";
    a.timeServer = value;
  } else if (name == "country") {
    if (!validCountry(value)) return "country takes LANG_ and two letters, e.g. LANG_JP";
    a.country = value;
  } else if (name == "attribution") {
    if (!validAttribution(value)) return "attribution takes 0, 1 or none";
    a.attribution = value;
  } else if (name == "ads") {
    if (!validAds(value)) return "ads takes the letters s, f and n, or manual";
    a.ads = value;
  } else if (name == "script") {
    if (value != "1" && value != "0") return "script takes 1 (or 0)";
    a.script = value == "1";
  }
  return {};
}

}  // namespace

ParsedPageAddress parsePageAddress(std::string_view query) {
  ParsedPageAddress out;
  if (!query.empty() && query.front() == '?') query.remove_prefix(1);
  while (!query.empty()) {
    // Cut before decoding, so an escaped %26 stays inside its value as '&' instead of ending it.
    const size_t end = query.find('&');
    const std::string_view pair = query.substr(0, end);
    query = end == std::string_view::npos ? std::string_view() : query.substr(end + 1);
    if (pair.empty()) continue;
    const size_t eq = pair.find('=');
    const std::string name = decode(pair.substr(0, eq));
    const std::string value = eq == std::string_view::npos ? std::string() : decode(pair.substr(eq + 1));
    if (std::string error = apply(out.address, name, value); !error.empty()) {
      // Values applied before the bad one stay in out.address, so the error has to be looked at
      // first.
      out.error = "?" + name + "=" + value + ": " + error;
      return out;
    }
  }
  return out;
}

}  // namespace mervalo
