// Host-call arguments as JSON values: a String as a string, an int or float as a number.
#pragma once

#include <span>

#include <nlohmann/json.hpp>

#include "engine/services/host_channel.h"

namespace mervalo {

// A float is written with the fewest digits that read back as the same float (0.1f as 0.1, not as the
// double 0.10000000149011612); one that is not finite becomes null.
nlohmann::json hostArgJson(const HostArg& arg);
nlohmann::json hostArgsJson(std::span<const HostArg> args);

}  // namespace mervalo
