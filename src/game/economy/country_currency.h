// Which balance each country key shows. Eight keys show the US-dollar balance; every other currency is
// shown by exactly one key.
#pragma once

#include <array>
#include <string_view>

#include "game/text/country_keys.h"

namespace mervalo {

// In country-index order.
inline constexpr std::array<std::string_view, kCountryCount> kCountryCurrency = {
    "RUB", "KRW", "USD", "JPY", "BRL", "THB", "PHP", "IDR", "MXI", "VND", "USD", "USD",
    "TRY", "EGP", "INR", "PKR", "BDT", "ZAR", "NGN", "COP", "ARS", "SAR", "AED", "ETB",
    "KES", "GHC", "USD", "USD", "USD", "RON", "USD", "PLN", "SEK", "QAR", "USD"};

// The currency code the key shows, or empty for a key that is not one of the 35.
constexpr std::string_view currencyOfCountry(std::string_view key) {
  const int i = countryIndex(key);
  return i < 0 ? std::string_view{} : kCountryCurrency[i];
}

}  // namespace mervalo
