/*
 * Cuts the territory out of a locale name and returns it as a game country code, or the fixed
 * fallback when there is none.
 */
#include "platform/desktop_host/locale_country.h"

#include <array>
#include <cstdlib>
#include <utility>

namespace mervalo {
namespace {

// Territories the game knows under another code: it names Brazil by its language.
constexpr std::array<std::pair<std::string_view, std::string_view>, 1> kRenamedTerritories = {{
    {"BR", "PT"},
}};

bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

std::string countryCodeOfLocale(std::string_view lang) {
  // language[_territory][.codeset][@modifier]
  const auto end = lang.find_first_of(".@");
  // Without a suffix end is npos and the whole text is kept.
  const std::string_view name = lang.substr(0, end);
  const auto underscore = name.find('_');
  if (underscore == std::string_view::npos) return std::string(kUnknownCountryCode);
  const std::string_view territory = name.substr(underscore + 1);
  if (territory.size() != 2 || !isLetter(territory[0]) || !isLetter(territory[1]))
    return std::string(kUnknownCountryCode);
  // Capitals come before the lookup, so "pt_br" and "pt_BR.UTF-8" both become "BR", then "PT", and
  // give "LANG_PT".
  std::string code = {upper(territory[0]), upper(territory[1])};
  for (const auto& [from, to] : kRenamedTerritories)
    if (code == from) code = std::string(to);
  return "LANG_" + code;
}

std::string countryCodeOfEnvironment() {
  const char* lang = std::getenv("LANG");
  // An unset LANG counts as empty and gives the fallback code.
  return countryCodeOfLocale(lang ? lang : "");
}

}  // namespace mervalo
