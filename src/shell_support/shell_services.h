// What every shell hands the runtime alike, from the device and the build: the log, the seed, today's
// date, the reading-order Arabic shaper and the documents' addresses. A shell starts from these and sets
// the services it owns over them.
#pragma once

#include <cstdint>
#include <optional>

#include "game/data/calendar_date.h"
#include "runtime/runtime_services.h"

namespace mervalo {

class LogSink;

// The device's local calendar date.
CalendarDate deviceToday();

// `seed` and `today` as given, else drawn at random and read from the device. No time server: a shell
// that has one sets it.
RuntimeServices shellServices(LogSink& log, std::optional<std::uint64_t> seed = std::nullopt,
                              std::optional<CalendarDate> today = std::nullopt);

}  // namespace mervalo
