// The amount text shown for every sum of money.
#pragma once

#include <string>

namespace mervalo {

// Money as the player sees it: whole and grouped from 100 up (and for 0), else two decimals. The float is
// taken at its shortest decimal form (12.345f is "12.345") and rounded half away from zero from there, so
// the rounding matches the digits a player would read. `startX` and `length` are ignored. Values that are
// not finite are no amount and show as "0".
std::string subFloatToString(float number, int startX, int length);

}  // namespace mervalo
