/*
 * Answers two lookups by country key: the toast sentence for a message and the minimum withdrawal
 * it may quote. The amounts are finished display strings, not numbers to calculate with, and are
 * matched by key, so their order need not follow the country index.
 */
#include "game/text/tips_texts.h"

#include <array>
#include <utility>

#include "game/text/country_keys.h"

namespace mervalo {
namespace {

// Symbol, spacing and order as each country writes its amounts.
constexpr std::array<std::pair<std::string_view, std::string_view>, kCountryCount> kAmounts = {{
    {"America", "$50"},
    {"Japan", "5000円"},
    {"Korea", "5만원"},
    {"Russia", "5000₽"},
    {"Brazil", "R$ 250"},
    {"Thailand", "฿1500"},
    {"Philippines", "₱ 2500"},
    {"Indonesia", "RP750000"},
    {"Mexico", "Mex$ 1000"},
    {"VietNam", "₫ 1000000"},
    {"Turkey", "750₺"},
    {"Egypt", "£ E750"},
    {"India", "₹4000"},
    {"Pakistan", "10000 روپے"},
    {"Bengal", "5000 টাকা"},
    {"SouthAfrica", "R.1000"},
    {"Nigeria", "₦25000"},
    {"Colombia", "COL$ 250000"},
    {"Argentina", "ARS$ 10000"},
    {"SaudiArabia", "﷼150"},
    {"UnitedArabEmirates", "د.إ150"},
    {"Ethiopia", "ብር 2500"},
    {"Kenya", "KSh5000"},
    {"Ghana", "₵500"},
    {"Romania", "L200"},
    {"Poland", "200 zł"},
    {"Sweden", "500 kr"},
    {"Qatar", "ر.ق 150"},
    {"Germany", "€50"},
    {"France", "50 €"},
    {"Spain", "€50"},
    {"Italy", "50€"},
    {"Netherlands", "€ 50"},
    {"Greece", "50€"},
    {"Kuwait", "50 د.ك"},
}};

}  // namespace

// The match is exact, including case. The view points at a literal in the table, so it stays valid
// after the call.
std::optional<std::string_view> withdrawalAmount(std::string_view countryKey) {
  for (const auto& [key, amount] : kAmounts)
    if (key == countryKey) return amount;
  return std::nullopt;
}

std::optional<std::string> tipsText(TipsMessage message, std::string_view countryKey) {
  // Checked before the message, so an unknown key gets nothing even for the sentences that name no
  // amount.
  if (countryIndex(countryKey) < 0) return std::nullopt;
  switch (message) {
    case TipsMessage::NOAD:
      return "The AD failed to play. Please try again later";
    case TipsMessage::SpiritMax:
      return "Chance has been used up";
    case TipsMessage::Draw:
      // Japan gives "You can't withdraw until you reach 5000円"; without an amount there is no
      // sentence at all.
      if (auto amount = withdrawalAmount(countryKey))
        return "You can't withdraw until you reach " + std::string(*amount);
      return std::nullopt;
  }
  // Reached by a value that matches none of the cases.
  return std::nullopt;
}

}  // namespace mervalo
