// One row of the currency table: what a first clear of the level at this position pays, per currency.
#pragma once

#include <array>

#include "game/data/currency_codes.h"

namespace mervalo {

struct MoreCountryMoney {
  int id = 0;
  std::array<float, kCurrencyCount> amounts{};  // in kCurrencyCodes order

  float amount(std::string_view code) const {
    const int i = currencyIndex(code);
    return i < 0 ? 0.0f : amounts[i];
  }
};

}  // namespace mervalo
