// The cash each first clear pays, per level and currency: one US-dollar curve converted at rough rates.
#pragma once

#include <string>
#include <vector>

#include "game/data/more_country_money.h"

namespace mervalo::levelgen {

// Dollars for a first clear of the level (1-based): a few cents early, growing slowly.
double rewardUsd(int level);

std::vector<MoreCountryMoney> moneyTable(int levels);

// Why the table would not add up exactly in single precision, or empty.
std::string moneyTableFault(const std::vector<MoreCountryMoney>& rows);

std::string moneyJson(const std::vector<MoreCountryMoney>& rows);

}  // namespace mervalo::levelgen
