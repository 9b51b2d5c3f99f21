/*
 * Turns host-call arguments into JSON by the type each one holds, keeping their order and taking
 * floats through their shortest text.
 */
#include "platform/desktop_host/host_arg_json.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace mervalo {

nlohmann::json hostArgJson(const HostArg& arg) {
  if (const auto* s = std::get_if<std::string>(&arg)) return *s;
  if (const auto* i = std::get_if<int>(&arg)) return *i;
  const float f = std::get<float>(arg);
  if (!std::isfinite(f)) return nullptr;
  char text[32];
  // One byte is held back so that the terminator strtod needs still fits after the digits.
  const auto [end, ec] = std::to_chars(text, text + sizeof text - 1, f);
  if (ec != std::errc{}) return static_cast<double>(f);
  *end = '\0';
  return std::strtod(text, nullptr);
}

nlohmann::json hostArgsJson(std::span<const HostArg> args) {
  nlohmann::json out = nlohmann::json::array();
  for (const HostArg& arg : args) out.push_back(hostArgJson(arg));
  return out;
}

}  // namespace mervalo
