#include "money_table.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace mervalo::levelgen {
namespace {

struct Rate {
  double perUsd;  // rough market rate
  int decimals;   // 0 where the smallest coin is worth next to nothing
};

// In currency-code order.
constexpr Rate kRates[kCurrencyCount] = {
    {1.0, 2},    // USD
    {150, 0},    // JPY
    {1380, 0},   // KRW
    {90, 2},     // RUB
    {5.5, 2},    // BRL
    {33, 2},     // THB
    {57, 2},     // PHP
    {16300, 0},  // IDR
    {19, 2},     // MXI
    {26000, 0},  // VND
    {39, 2},     // TRY
    {49, 2},     // EGP
    {86, 2},     // INR
    {283, 0},    // PKR
    {122, 0},    // BDT
    {18, 2},     // ZAR
    {1550, 0},   // NGN
    {4100, 0},   // COP
    {1200, 0},   // ARS
    {3.75, 2},   // SAR
    {3.67, 2},   // AED
    {135, 0},    // ETB
    {129, 0},    // KES
    {12, 2},     // GHC
    {4.4, 2},    // RON
    {3.7, 2},    // PLN
    {9.6, 2},    // SEK
    {3.64, 2},   // QAR
};

// Whole amounts read best with two significant digits (1,300 rather than 1,317).
double roundAmount(double amount, int decimals) {
  if (decimals > 0) {
    const double scale = std::pow(10.0, decimals);
    return std::round(amount * scale) / scale;
  }
  if (amount < 100) return std::max(1.0, std::round(amount));
  const double step = std::pow(10.0, std::floor(std::log10(amount)) - 1);
  return std::round(amount / step) * step;
}

}  // namespace

double rewardUsd(int level) {
  const double t = (level - 1) / 299.0;
  double usd = 0.05 + 0.25 * std::pow(t, 1.3);
  if (level % 10 == 0) usd += 0.05;  // the breathers pay a little extra
  return std::round(usd * 100) / 100;
}

std::vector<MoreCountryMoney> moneyTable(int levels) {
  std::vector<MoreCountryMoney> rows;
  for (int level = 1; level <= levels; ++level) {
    MoreCountryMoney row;
    row.id = level;
    const double usd = rewardUsd(level);
    for (int c = 0; c < kCurrencyCount; ++c) {
      row.amounts[c] = static_cast<float>(roundAmount(usd * kRates[c].perUsd, kRates[c].decimals));
    }
    rows.push_back(row);
  }
  return rows;
}

std::string moneyTableFault(const std::vector<MoreCountryMoney>& rows) {
  for (int c = 0; c < kCurrencyCount; ++c) {
    // Count in the smallest step; a balance is a float running sum, so the total must stay below 2^24 steps,
    // and the sum of the float amounts must round to the exact sum.
    const double step = std::pow(10.0, -kRates[c].decimals);
    long long exactSteps = 0;
    float running = 0;
    for (const auto& row : rows) {
      exactSteps += std::llround(row.amounts[c] / step);
      running += row.amounts[c];
    }
    const std::string code(kCurrencyCodes[c]);
    if (exactSteps >= (1LL << 24)) return code + ": total exceeds single precision";
    if (std::llround(running / step) != exactSteps) return code + ": running sum drifts from the exact total";
  }
  return {};
}

std::string moneyJson(const std::vector<MoreCountryMoney>& rows) {
  using Json = nlohmann::ordered_json;
  Json table = Json::array();
  for (const auto& row : rows) {
    Json item;
    item["id"] = row.id;
    for (int c = 0; c < kCurrencyCount; ++c) {
      const double scale = std::pow(10.0, kRates[c].decimals);
      // Written from the rounded decimal, not the float, so the file says 0.07 and not 0.07000000029802322.
      const double amount = std::round(double(row.amounts[c]) * scale) / scale;
      if (kRates[c].decimals == 0) {
        item[std::string(kCurrencyCodes[c])] = static_cast<long long>(amount);
      } else {
        item[std::string(kCurrencyCodes[c])] = amount;
      }
    }
    table.push_back(std::move(item));
  }
  return table.dump(1) + "\n";
}

}  // namespace mervalo::levelgen
