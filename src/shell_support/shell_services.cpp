/*
 * Fills in the services a shell starts from, where a given seed or date wins over the device's
 * own.
 */
#include "shell_support/shell_services.h"

#include <random>

#include "platform/files/local_date.h"
#include "platform/text/reading_order_arabic_shaper.h"

#ifndef MERVALO_PRIVACY_URL
#define MERVALO_PRIVACY_URL ""
#endif
#ifndef MERVALO_TERMS_URL
#define MERVALO_TERMS_URL ""
#endif

namespace mervalo {

CalendarDate deviceToday() {
  const LocalDate local = localDate();
  return CalendarDate{local.year, local.month, local.day};
}

RuntimeServices shellServices(LogSink& log, std::optional<std::uint64_t> seed,
                              std::optional<CalendarDate> today) {
  RuntimeServices services;
  // Kept as a pointer, so the sink must outlive the services.
  services.log = &log;
  // Tests whether a seed was given, not its value: a seed of 0 is kept.
  services.seed = seed ? *seed : std::random_device{}();
  services.shaper = &readingOrderArabicShaper();
  services.today = today ? *today : deviceToday();
  services.addresses.privacyUrl = MERVALO_PRIVACY_URL;
  services.addresses.termsUrl = MERVALO_TERMS_URL;
  return services;
}

}  // namespace mervalo
