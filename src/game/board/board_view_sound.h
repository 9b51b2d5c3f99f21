// The board's sound effects go through here so the board does not care whether a sound player exists.
#pragma once

#include <string>

namespace mervalo {

inline void playSound(const std::string& /*name*/) {}

}  // namespace mervalo
