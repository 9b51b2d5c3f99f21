// The cash balance, one running total per currency, mirrored in the preference store as "Money" + code.
#pragma once

#include <array>
#include <string_view>

#include "game/data/currency_codes.h"

namespace mervalo {

class PlayerRecord;

class CashBalances {
 public:
  void bind(PlayerRecord* record) { record_ = record; }
  // Reads refresh from the store when it has the key; writes store at once. A code that is not one of the
  // 28 reads 0 and is never stored.
  float get(std::string_view code);
  void set(std::string_view code, float value);

 private:
  PlayerRecord* record_ = nullptr;
  std::array<float, kCurrencyCount> members_{};
};

}  // namespace mervalo
