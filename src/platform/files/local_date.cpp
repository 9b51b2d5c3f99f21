/*
 * Splits the current time in the local zone: tm_year 124 and tm_mon 0 give 2024 and 1.
 */
#include "platform/files/local_date.h"

#include <ctime>

namespace mervalo {

LocalDate localDate() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

}  // namespace mervalo
