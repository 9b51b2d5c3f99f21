/*
 * Brings a game's `state` answer and its store file into one form, SavedRecord, so that the two
 * can be compared field by field. fromState fills the record from JSON, while readStore opens the
 * data dir through the store's own class and gathers what it cannot read as problems instead of
 * stopping. differences names the fields on which two records disagree. impossible needs no second
 * record: it holds what readStore found against the rows from loadMoneyTable and against rules
 * that tie stars and balances to MaxLevel.
 */
#include "saved_record.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <variant>

#include "engine/services/log_sink.h"
#include "platform/sqlite/sqlite_prefs_store.h"

namespace mervalo::tools {
namespace {

// The tolerance grows with b but never falls below 1e-4, so float rounding passes at any size:
// against 100 a gap up to 0.0101 is accepted, against 0 only 0.0001.
bool near(double a, double b) { return std::fabs(a - b) <= 1e-4 * (1 + std::fabs(b)); }

}  // namespace

std::vector<std::string> differences(const SavedRecord& a, const SavedRecord& b) {
  std::vector<std::string> out;
  if (a.maxLevel != b.maxLevel) out.push_back("maxLevel");
  if (a.stars != b.stars) out.push_back("stars");
  if (a.gold != b.gold) out.push_back("gold");
  if (a.spirit != b.spirit) out.push_back("spirit");
  if (a.card != b.card) out.push_back("card");
  if (a.chooseType != b.chooseType) out.push_back("chooseType");
  for (const auto& [code, amount] : a.balances) {
    const auto other = b.balances.find(code);
    if (!near(amount, other == b.balances.end() ? 0.0 : other->second)) out.push_back("balances." + code);
  }
  // Codes in both records were compared above; only those missing from a are left, and they count
  // as zero there. A balance of 0 thus equals no balance, whichever side lacks it.
  for (const auto& [code, amount] : b.balances)
    if (!a.balances.count(code) && !near(amount, 0)) out.push_back("balances." + code);
  return out;
}

// A field absent from the answer reads as zero or empty, spirit included, although a fresh
// SavedRecord starts with 20.
SavedRecord fromState(const nlohmann::json& s) {
  SavedRecord r;
  r.maxLevel = s.value("maxLevel", 0);
  r.stars = s.value("stars", std::vector<int>{});
  r.gold = s.value("gold", 0);
  r.spirit = s.value("spirit", 0);
  r.card = s.value("card", 0);
  r.chooseType = s.value("chooseType", 0);
  if (s.contains("balances"))
    for (const auto& [code, amount] : s["balances"].items()) r.balances[code] = amount.get<double>();
  return r;
}

StoreRead readStore(const std::filesystem::path& dataDir) {
  StoreRead read;
  MemoryLog log;
  auto store = SqlitePrefsStore::open(dataDir, log);
  // A store still waiting for another program's lock has read nothing yet: that is no record to check.
  read.opened = store->persistent() && store->ready();
  // Whatever the store logged while opening counts as a problem, and checkStore turns each problem
  // into a failure.
  for (const auto& line : log.lines()) read.problems.push_back("store: " + line);
  SavedRecord& r = read.record;
  for (const auto& entry : store->snapshot()) {
    const std::string& key = entry.first;
    const PrefValue& value = entry.second;
    const int* i = std::get_if<int>(&value);
    const float* f = std::get_if<float>(&value);
    const std::string* s = std::get_if<std::string>(&value);
    // A value of the wrong type is reported and leaves the record's default in place, so the
    // remaining keys are still read.
    auto wantInt = [&](int& into) {
      if (i)
        into = *i;
      else
        read.problems.push_back(key + " is not an integer");
    };
    if (key == "MaxLevel")
      wantInt(r.maxLevel);
    else if (key == "Gold")
      wantInt(r.gold);
    else if (key == "Spirit")
      wantInt(r.spirit);
    else if (key == "DoubleWangzhuanType")
      wantInt(r.card);
    else if (key == "ChooseType")
      wantInt(r.chooseType);
    else if (key.rfind("Money", 0) == 0) {
      // The code is what follows the five letters of "Money": "MoneyUSD" fills balances["USD"].
      if (f)
        r.balances[key.substr(5)] = *f;
      else
        read.problems.push_back(key + " is not a float");
    } else if (key == "LevelStar") {
      read.hasStars = true;
      if (!s) {
        read.problems.push_back("LevelStar is not text");
        continue;
      }
      // For "3,3,0" the pieces start at 0, 2 and 4; then at becomes 6, past the size of 5, and the
      // loop ends. Empty pieces add no star, so an empty text gives an empty list, which
      // impossible reports as too short.
      for (std::size_t at = 0; at <= s->size();) {
        std::size_t end = s->find(',', at);
        if (end == std::string::npos) end = s->size();
        if (end > at) {
          int star = -1;
          const auto [p, ec] = std::from_chars(s->data() + at, s->data() + end, star);
          // The number must fill its whole piece: "3x" stops early and is reported. A piece with
          // no number still adds -1, which keeps later stars at their own level's index.
          if (ec != std::errc() || p != s->data() + end) read.problems.push_back("LevelStar torn: " + *s);
          r.stars.push_back(star);
        }
        at = end + 1;
      }
    }
  }
  // What the game reads for a missing list: no stars yet on every unlocked level.
  if (!read.hasStars) r.stars.assign(static_cast<std::size_t>(std::max(0, r.maxLevel)) + 1, 0);
  return read;
}

// Rows keep the file's order because impossible finds them by position, not by id. A file that is
// missing or is not a JSON array gives an empty table.
MoneyTable loadMoneyTable(const std::filesystem::path& assets) {
  MoneyTable table;
  std::ifstream in(assets / "JSON" / "money.json");
  const auto json = nlohmann::json::parse(in, nullptr, false);
  if (!json.is_array()) return table;
  for (const auto& row : json) {
    std::map<std::string, double> amounts;
    for (const auto& [code, amount] : row.items())
      if (code != "id") amounts[code] = amount.get<double>();
    table.push_back(std::move(amounts));
  }
  return table;
}

std::vector<std::string> impossible(const StoreRead& read, const MoneyTable& table) {
  std::vector<std::string> out;
  const SavedRecord& r = read.record;
  // The list needs an entry for each cleared level and one for the level now open: MaxLevel 2
  // needs at least three, as in 3,3,0. A missing list was filled in by readStore, so only a stored
  // one is measured.
  if (read.hasStars && static_cast<int>(r.stars.size()) < r.maxLevel + 1)
    out.push_back("LevelStar has " + std::to_string(r.stars.size()) + " entries for MaxLevel " +
                  std::to_string(r.maxLevel));
  for (std::size_t i = 0; i < r.stars.size(); ++i) {
    // Every win lights all three stars; a level not cleared yet has none.
    const int want = static_cast<int>(i) < r.maxLevel ? 3 : 0;
    if (r.stars[i] != want)
      out.push_back("stars of level " + std::to_string(i) + " are " + std::to_string(r.stars[i]) +
                    " with MaxLevel " + std::to_string(r.maxLevel));
  }
  if (r.gold < 0) out.push_back("gold below zero");
  if (r.spirit < 0) out.push_back("spirit below zero");
  // Every clear in the trials is a first clear in cash mode: the balances are the table's first rows.
  // The game adds in float, row by row.
  if (!r.balances.empty() && r.maxLevel <= static_cast<int>(table.size())) {
    for (const auto& [code, amount] : r.balances) {
      // With MaxLevel 2 this adds rows 0 and 1; a row without the code adds nothing.
      float sum = 0;
      for (int row = 0; row < r.maxLevel; ++row) {
        const auto& cells = table[static_cast<std::size_t>(row)];
        const auto cell = cells.find(code);
        if (cell != cells.end()) sum += static_cast<float>(cell->second);
      }
      if (!near(amount, sum))
        out.push_back("balance " + code + " " + std::to_string(amount) + " is not the " +
                      std::to_string(r.maxLevel) + " rows' " + std::to_string(sum));
    }
  }
  return out;
}

}  // namespace mervalo::tools
