// A host call's arguments as the page's JavaScript host takes them: a JSON array, a String as a string, an
// int or float as a number.
#pragma once

#include <span>
#include <string>

#include "engine/services/host_channel.h"

namespace mervalo {

// A float is written with the fewest digits that read back as the same float (0.1f as 0.1, not as the
// double 0.10000000149011612); one that is not finite becomes null. Text that is not UTF-8 has its bad
// bytes replaced, so the array always parses.
std::string hostCallJson(std::span<const HostArg> args);

}  // namespace mervalo
