// What the currency table must hold for cash mode to pay: a row for every level whose first clear pays, and
// not far more rows than the levels can ever use. Start-up refuses a table that breaks either, as it refuses
// a damaged layout.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "game/data/level_info.h"
#include "game/data/more_country_money.h"
#include "game/data/read_json.h"

namespace mervalo {

// A first clear of level index i pays row i; the last level pays nothing.
inline constexpr std::size_t kPayingLevels = kLevelCount - 1;
// A table past this many rows is not ours: reading it costs time and memory for rows nothing reads.
inline constexpr std::size_t kMostMoneyRows = 2 * kLevelCount;
// Far beyond the shipped table (about 420 bytes a row): a larger file is refused before it is parsed.
inline constexpr std::size_t kLargestMoneyFileBytes = 1 << 20;

std::optional<LoadError> checkMoneyTable(const std::vector<MoreCountryMoney>& rows);

}  // namespace mervalo
