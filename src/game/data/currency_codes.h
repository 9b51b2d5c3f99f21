// The 28 currencies, in the order of a currency-table row. Used as JSON members and in preference keys.
#pragma once

#include <array>
#include <string_view>

namespace mervalo {

inline constexpr int kCurrencyCount = 28;

inline constexpr std::array<std::string_view, kCurrencyCount> kCurrencyCodes = {
    "USD", "JPY", "KRW", "RUB", "BRL", "THB", "PHP", "IDR", "MXI", "VND", "TRY", "EGP", "INR", "PKR",
    "BDT", "ZAR", "NGN", "COP", "ARS", "SAR", "AED", "ETB", "KES", "GHC", "RON", "PLN", "SEK", "QAR"};

// Position of a code in kCurrencyCodes, or -1.
constexpr int currencyIndex(std::string_view code) {
  for (int i = 0; i < kCurrencyCount; ++i) {
    if (kCurrencyCodes[i] == code) return i;
  }
  return -1;
}

}  // namespace mervalo
