// The device country codes the host reports, and the country key each one selects. Every other value, the
// empty one included, selects "America"; codes compare exactly, case included.
#pragma once

#include <array>
#include <string_view>
#include <utility>

namespace mervalo {

inline constexpr std::string_view kDefaultCountryKey = "America";

inline constexpr std::array<std::pair<std::string_view, std::string_view>, 34> kCountryCodes = {{
    {"LANG_RU", "Russia"},      {"LANG_KR", "Korea"},
    {"LANG_JP", "Japan"},       {"LANG_PT", "Brazil"},
    {"LANG_TH", "Thailand"},    {"LANG_PH", "Philippines"},
    {"LANG_ID", "Indonesia"},   {"LANG_MX", "Mexico"},
    {"LANG_VN", "VietNam"},     {"LANG_FR", "France"},
    {"LANG_DE", "Germany"},     {"LANG_TR", "Turkey"},
    {"LANG_EG", "Egypt"},       {"LANG_IN", "India"},
    {"LANG_PK", "Pakistan"},    {"LANG_BD", "Bengal"},
    {"LANG_ZA", "SouthAfrica"}, {"LANG_NG", "Nigeria"},
    {"LANG_CO", "Colombia"},    {"LANG_AR", "Argentina"},
    {"LANG_SA", "SaudiArabia"}, {"LANG_AE", "UnitedArabEmirates"},
    {"LANG_ET", "Ethiopia"},    {"LANG_KE", "Kenya"},
    {"LANG_GH", "Ghana"},       {"LANG_ES", "Spain"},
    {"LANG_IT", "Italy"},       {"LANG_NL", "Netherlands"},
    {"LANG_RO", "Romania"},     {"LANG_GR", "Greece"},
    {"LANG_PL", "Poland"},      {"LANG_SE", "Sweden"},
    {"LANG_QA", "Qatar"},       {"LANG_KW", "Kuwait"},
}};

constexpr std::string_view countryKeyOfCode(std::string_view code) {
  for (const auto& [c, key] : kCountryCodes)
    if (c == code) return key;
  return kDefaultCountryKey;
}

}  // namespace mervalo
