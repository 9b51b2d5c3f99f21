// Every key the game keeps between runs: its name, its kind, its first value and the range a stored value
// must lie in to be used. The names and text forms never change: saves must read back across versions.
// Only PlayerRecord reads and writes them.
#pragma once

#include <string_view>

#include "game/data/level_info.h"

namespace mervalo {

struct IntKey {
  std::string_view name;
  int first;
  int min;
  int max;
  // A count out of range is clamped into it; a choice out of range (a card, a flag) is no choice and
  // reads as the first value.
  bool choice = false;
};

// Stored as text ("3,3,0", "True", a country key, decimal milliseconds).
struct TextKey {
  std::string_view name;
};

namespace key {

inline constexpr IntKey MaxLevel{"MaxLevel", 0, 0, kLevelCount};
inline constexpr TextKey LevelStar{"LevelStar"};  // stars per level, comma-joined; each 0..3
inline constexpr int kMaxStars = 3;
// Far above anything play can reach, far enough below INT_MAX that a reward cannot overflow.
inline constexpr IntKey Gold{"Gold", 0, 0, 1'000'000'000};
inline constexpr IntKey Spirit{"Spirit", 20, 0, 1'000'000};
inline constexpr IntKey ShowADCount{"ShowADCount", 20, 0, 20};
inline constexpr IntKey Year{"Year", 0, 1, 9999};
inline constexpr IntKey Month{"Month", 0, 1, 12};
inline constexpr IntKey Day{"Day", 0, 1, 31};
inline constexpr IntKey DoubleWangzhuanType{"DoubleWangzhuanType", 0, 0, 1, true};
inline constexpr IntKey ChooseType{"ChooseType", 0, 0, 1, true};
inline constexpr TextKey LocalTime{"LocalTime"};  // the energy stamp, decimal ms of server time; "" for none
// The latest server time the energy clock vouches for, decimal ms in 0..kMaxServerMillis, first value none
// (missing in older records, which read their stamp instead), written in the transaction of every energy
// change and with each accepted reply. A reply behind it pays nothing. A key of its own rather than
// "LocalTime" kept up while full: a full or overfull record keeps the stamp it has (as the catch-up tables
// say), and a spend from full with no server time, which stores "" as its stamp, keeps this floor.
inline constexpr TextKey ServerTimeSeen{"ServerTimeSeen"};
// When play spent energy before a server time told how long the game was away: the count the hours from
// "LocalTime" are counted on (above "Spirit"), so the next server time counts the time away on it and takes
// the spends after, and a maximum reached while away caps it as it would have. -1 (or missing) for none.
inline constexpr IntKey SpiritAtLocalTime{"SpiritAtLocalTime", -1, -1, 1'000'000};
inline constexpr TextKey Language{"Language"};  // a country key
inline constexpr TextKey isSound{"isSound"};    // "True" or "False"
// The latest server time a stamp can hold, the last millisecond of the year 9999: later is no clock's, and
// sums of stamps stay far from overflow.
inline constexpr long long kMaxServerMillis = 253'402'300'799'999;
inline constexpr IntKey loadingPolicyShow{"loadingPolicyShow", 0, 0, 1, true};
// "Money" + a currency code: the cash balance in that currency, a float.
inline constexpr std::string_view kMoneyPrefix = "Money";

}  // namespace key
}  // namespace mervalo
