/*
 * Judges the table by its row count alone and never looks into a row: 298 rows are too few, 299 to
 * 600 pass, 601 are too many, and a refusal names the count it found.
 */
#include "game/data/money_table_check.h"

#include <string>

namespace mervalo {

std::optional<LoadError> checkMoneyTable(const std::vector<MoreCountryMoney>& rows) {
  const std::string file = "JSON/money";
  if (rows.size() < kPayingLevels) {
    return LoadError{file, "",
                     std::to_string(rows.size()) + " rows; every level that pays needs its row (" +
                         std::to_string(kPayingLevels) + ")"};
  }
  if (rows.size() > kMostMoneyRows) {
    return LoadError{file, "",
                     std::to_string(rows.size()) + " rows, far more than the " + std::to_string(kLevelCount) +
                         " levels can use"};
  }
  return std::nullopt;
}

}  // namespace mervalo
