#include "game/data/cash_balances.h"

#include "game/data/player_record.h"

namespace mervalo {

float CashBalances::get(std::string_view code) {
  const int i = currencyIndex(code);
  if (i < 0) return 0.0f;
  // Only an existing key refreshes the member; reading never creates one.
  if (record_) members_[i] = record_->balance(code).value_or(members_[i]);
  return members_[i];
}

void CashBalances::set(std::string_view code, float value) {
  const int i = currencyIndex(code);
  if (i < 0) return;
  members_[i] = value;
  if (record_) record_->setBalance(code, value);
}

}  // namespace mervalo
