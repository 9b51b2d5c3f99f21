// std::from_chars and std::to_chars for floating-point numbers, where the standard library has them, and
// the same results through the C library where it has not (the libc++ of emscripten 3.1 lacks them).
// Number texts cross the game's edge (layouts, scripted answers, amounts shown), so both ways give the same.
#pragma once

#include <charconv>

namespace mervalo {

// As std::from_chars with the general format: no leading space or '+', the whole number or an error.
std::from_chars_result floatFromChars(const char* first, const char* last, float& value);
std::from_chars_result floatFromChars(const char* first, const char* last, double& value);
// As std::to_chars: the shortest text that reads back as `value`, in the shorter of fixed and
// scientific notation, or always fixed.
std::to_chars_result floatToChars(char* first, char* last, float value);
std::to_chars_result floatToCharsFixed(char* first, char* last, float value);
// The double that the shortest text of `value` reads back as: 0.1f as 0.1, not as 0.10000000149011612, so
// that a float handed on as a double (JSON numbers are doubles) is written as the float it was.
double shortestDouble(float value);

// The C library's way, on every platform, so that tests compare it with the standard library's.
namespace portable {
std::from_chars_result floatFromChars(const char* first, const char* last, float& value);
std::from_chars_result floatFromChars(const char* first, const char* last, double& value);
std::to_chars_result floatToChars(char* first, char* last, float value, bool fixedOnly);
}  // namespace portable

}  // namespace mervalo
