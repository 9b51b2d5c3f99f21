// The 35 country keys in their fixed order; the position is the country index that every per-country
// picture array follows.
#pragma once

#include <array>
#include <string_view>

namespace mervalo {

// Both the size of the array below and the bound of the search in countryIndex. Raising it without
// adding a key still compiles: std::array fills the missing places with empty views, and an empty
// key would then be found there instead of giving -1. Listing more keys than this number does not
// compile.
inline constexpr int kCountryCount = 35;

// Moving a key or inserting one in the middle shifts the index of those after it: a new key placed
// before "Japan" would turn Japan from 3 into 4, and arrays that follow this order would then be
// off by one from there on. A key added at the end, after "Kuwait" at 34, leaves the existing
// indexes alone. The views point at string literals, so they stay valid for the whole run.
inline constexpr std::array<std::string_view, kCountryCount> kCountryKeys = {"Russia",
                                                                             "Korea",
                                                                             "America",
                                                                             "Japan",
                                                                             "Brazil",
                                                                             "Thailand",
                                                                             "Philippines",
                                                                             "Indonesia",
                                                                             "Mexico",
                                                                             "VietNam",
                                                                             "France",
                                                                             "Germany",
                                                                             "Turkey",
                                                                             "Egypt",
                                                                             "India",
                                                                             "Pakistan",
                                                                             "Bengal",
                                                                             "SouthAfrica",
                                                                             "Nigeria",
                                                                             "Colombia",
                                                                             "Argentina",
                                                                             "SaudiArabia",
                                                                             "UnitedArabEmirates",
                                                                             "Ethiopia",
                                                                             "Kenya",
                                                                             "Ghana",
                                                                             "Spain",
                                                                             "Italy",
                                                                             "Netherlands",
                                                                             "Romania",
                                                                             "Greece",
                                                                             "Poland",
                                                                             "Sweden",
                                                                             "Qatar",
                                                                             "Kuwait"};

// The key's country index, or -1 for a key that is not one of the 35.
constexpr int countryIndex(std::string_view key) {
  // A plain scan is enough for so short a list, and it lets the function run at compile time as
  // well.
  for (int i = 0; i < kCountryCount; ++i) {
    // The match is exact, including case: "VietNam" gives 9, while "Vietnam" runs through the
    // whole list and finds nothing.
    if (kCountryKeys[i] == key) return i;
  }
  // Test for this before using the result as a position; converted to an unsigned index it becomes
  // a huge number.
  return -1;
}

}  // namespace mervalo
