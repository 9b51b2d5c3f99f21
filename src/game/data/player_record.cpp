#include "game/data/player_record.h"

#include <algorithm>
#include <string>

#include "engine/services/prefs_store.h"
#include "game/data/public.h"

namespace mervalo {
namespace {

bool isLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysIn(int year, int month) {
  constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && isLeap(year) ? 29 : kDays[month - 1];
}

// Digits only, no sign: `from_chars` alone would take "-1" or "+1".
std::optional<int> digitsAt(std::string_view text, std::size_t pos, std::size_t count) {
  int value = 0;
  for (std::size_t i = pos; i < pos + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

}  // namespace

std::optional<CalendarDate> CalendarDate::parse(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  const auto year = digitsAt(text, 0, 4);
  const auto month = digitsAt(text, 5, 2);
  const auto day = digitsAt(text, 8, 2);
  if (!year || !month || !day || *year < 1 || *month < 1 || *month > 12) return std::nullopt;
  if (*day < 1 || *day > daysIn(*year, *month)) return std::nullopt;
  return CalendarDate{*year, *month, *day};
}

void applyDailyAllowance(Public& pub, PrefsStore& prefs, CalendarDate today) {
  if (prefs.hasKey("Year")) {
    const CalendarDate stored{prefs.getInt("Year"), prefs.getInt("Month"), prefs.getInt("Day")};
    if (!(today > stored)) {
      pub.ShowADCount = prefs.getInt("ShowADCount", pub.ShowADCount);
      return;
    }
  }
  pub.ShowADCount = kDailyAdAllowance;
  prefs.setInt("ShowADCount", kDailyAdAllowance);
  prefs.setInt("Year", today.year);
  prefs.setInt("Month", today.month);
  prefs.setInt("Day", today.day);
}

void loadPlayerRecord(Public& pub, PrefsStore& prefs) {
  LocalStorage& record = pub.localStorage;

  if (prefs.hasKey("MaxLevel")) {
    const int stored = prefs.getInt("MaxLevel");
    record.MaxLevel = std::clamp(stored, 0, kLevelCount);
    if (record.MaxLevel != stored) {
      pub.log("MaxLevel " + std::to_string(stored) + " is out of range; using " +
              std::to_string(record.MaxLevel));
    }
  } else {
    record.MaxLevel = 0;
    prefs.setInt("MaxLevel", 0);
  }

  if (prefs.hasKey("LevelStar")) {
    record.LevelStar = pub.parseIntList("LevelStar", prefs.getString("LevelStar", ""));
  } else {
    record.LevelStar.clear();
    record.LevelStar.push_back(0);
    prefs.setString("LevelStar", Public::joinIntList(record.LevelStar));
  }
  // Every unlocked level needs its entry; the next win stores the padded list.
  const std::size_t needed = static_cast<std::size_t>(record.MaxLevel) + 1;
  if (record.LevelStar.size() < needed) {
    pub.log("LevelStar has " + std::to_string(record.LevelStar.size()) + " entries for MaxLevel " +
            std::to_string(record.MaxLevel) + "; padded with 0");
    record.LevelStar.resize(needed, 0);
  }

  if (prefs.hasKey("Gold")) {
    record.Gold = prefs.getInt("Gold");
  } else {
    record.Gold = 0;
    prefs.setInt("Gold", 0);
  }

  if (prefs.hasKey("Spirit")) {
    record.Spirit = prefs.getInt("Spirit");
  } else {
    record.Spirit = 20;
    prefs.setInt("Spirit", 20);
  }

  // Already stored by the daily allowance when it was missing.
  pub.ShowADCount = prefs.hasKey("ShowADCount") ? prefs.getInt("ShowADCount") : kDailyAdAllowance;

  if (prefs.hasKey("DoubleWangzhuanType")) {
    const int card = prefs.getInt("DoubleWangzhuanType");
    // Two payout cards exist; anything else would index past their pictures.
    pub.DoubleWangzhuanType = (card == 0 || card == 1) ? card : 0;
    if (pub.DoubleWangzhuanType != card)
      pub.log("DoubleWangzhuanType " + std::to_string(card) + " is unknown; using 0");
  }
  pub.recordLoaded = true;
}

}  // namespace mervalo
