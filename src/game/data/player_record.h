// Loading the player record at start-up, and the once-a-day reset of the advert allowance.
#pragma once

#include <compare>
#include <optional>
#include <string_view>

namespace mervalo {

class Public;
class PrefsStore;

// A day of the device's local calendar.
struct CalendarDate {
  int year = 0;
  int month = 0;
  int day = 0;

  // Exactly "YYYY-MM-DD" naming a real day (leap years counted); anything else is nullopt.
  static std::optional<CalendarDate> parse(std::string_view text);
  friend auto operator<=>(const CalendarDate&, const CalendarDate&) = default;
};

inline constexpr int kDailyAdAllowance = 20;
inline constexpr int kLevelCount = 300;

// The allowance resets on the first start of a day later than the stored one. A clock set back keeps it,
// so moving the date back and forth cannot buy extra videos.
void applyDailyAllowance(Public& pub, PrefsStore& prefs, CalendarDate today);

// Reads MaxLevel, LevelStar, Gold, Spirit, ShowADCount and DoubleWangzhuanType into `pub`, creating the
// missing keys with their first values. The record is made safe to index: MaxLevel within 0..300, at least
// MaxLevel + 1 star entries, a payout card of 0 or 1.
void loadPlayerRecord(Public& pub, PrefsStore& prefs);

}  // namespace mervalo
