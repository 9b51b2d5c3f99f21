// The device's local calendar date: the one place the game asks the system for the date.
#pragma once

namespace mervalo {

struct LocalDate {
  int year = 0, month = 0, day = 0;
};

LocalDate localDate();

}  // namespace mervalo
