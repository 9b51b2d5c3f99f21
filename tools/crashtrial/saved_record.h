// What the game keeps between runs, as the trials compare it: read from a `state` answer (what the game
// said it holds) or from the store's file (what a restart finds).
#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace mervalo::tools {

struct SavedRecord {
  int maxLevel = 0;
  std::vector<int> stars;
  int gold = 0;
  int spirit = 20;
  std::map<std::string, double> balances;
  int card = 0;
  int chooseType = 0;
};

// Fields that differ between the two, by name ("balances.USD"); empty when they agree.
std::vector<std::string> differences(const SavedRecord& a, const SavedRecord& b);

SavedRecord fromState(const nlohmann::json& state);

struct StoreRead {
  bool opened = false;                // the store opened on its file, not in memory
  std::vector<std::string> problems;  // what the store logged or what could not be read
  SavedRecord record;
  bool hasStars = false;  // "LevelStar" is there at all
};
StoreRead readStore(const std::filesystem::path& dataDir);

// Rows of the currency table: amount per code, in the shipped order.
using MoneyTable = std::vector<std::map<std::string, double>>;
MoneyTable loadMoneyTable(const std::filesystem::path& assets);

// Combinations no play can make: stars beyond the record, a star list too short, balances other than the
// table's rows for the levels cleared.
std::vector<std::string> impossible(const StoreRead& read, const MoneyTable& table);

}  // namespace mervalo::tools
