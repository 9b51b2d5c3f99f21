#include "game/data/more_int_money.h"

#include <string>

#include "engine/services/prefs_store.h"

namespace mervalo {
namespace {

std::string keyOf(std::string_view code) { return "Money" + std::string(code); }

}  // namespace

float cMoreIntMoney::get(std::string_view code) {
  const int i = currencyIndex(code);
  if (i < 0) return 0.0f;
  // Only an existing key refreshes the member; reading never creates one.
  if (prefs_ && prefs_->hasKey(keyOf(code))) members_[i] = prefs_->getFloat(keyOf(code), members_[i]);
  return members_[i];
}

void cMoreIntMoney::set(std::string_view code, float value) {
  const int i = currencyIndex(code);
  if (i < 0) return;
  members_[i] = value;
  if (prefs_) prefs_->setFloat(keyOf(code), value);
}

}  // namespace mervalo
