/*
 * Checks days against the Gregorian calendar and reads them from fixed positions in a text. parse
 * tests the length and the dashes first, which is what lets digitsAt index without a bounds check.
 */
#include "game/data/calendar_date.h"

namespace mervalo {
namespace {

// 2000 and 2024 are leap years, 1900 is not.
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

bool CalendarDate::valid(int year, int month, int day) {
  if (year < 1 || year > 9999 || month < 1 || month > 12) return false;
  // The month is already known to be 1 to 12 here; daysIn would index outside its table for 0 or
  // 13.
  return day >= 1 && day <= daysIn(year, month);
}

std::optional<CalendarDate> CalendarDate::parse(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  const auto year = digitsAt(text, 0, 4);
  const auto month = digitsAt(text, 5, 2);
  const auto day = digitsAt(text, 8, 2);
  if (!year || !month || !day || !valid(*year, *month, *day)) return std::nullopt;
  return CalendarDate{*year, *month, *day};
}

}  // namespace mervalo
