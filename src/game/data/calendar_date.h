// A day of the device's local calendar.
#pragma once

#include <compare>
#include <optional>
#include <string_view>

namespace mervalo {

struct CalendarDate {
  int year = 0;
  int month = 0;
  int day = 0;

  // Exactly "YYYY-MM-DD" naming a real day (leap years counted); anything else is nullopt.
  static std::optional<CalendarDate> parse(std::string_view text);
  // Whether year, month and day name a real day.
  static bool valid(int year, int month, int day);
  friend auto operator<=>(const CalendarDate&, const CalendarDate&) = default;
};

}  // namespace mervalo
