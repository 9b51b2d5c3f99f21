/*
 * Turns each host-call argument into the JSON value of its own kind; a list becomes an array in
 * the same order, and an empty list gives [] rather than null.
 */
#include "platform/desktop_host/host_arg_json.h"

#include <cmath>
#include <string>

#include "engine/core/float_chars.h"

namespace mervalo {

nlohmann::json hostArgJson(const HostArg& arg) {
  if (const auto* s = std::get_if<std::string>(&arg)) return *s;
  if (const auto* i = std::get_if<int>(&arg)) return *i;
  const float f = std::get<float>(arg);
  if (!std::isfinite(f)) return nullptr;
  return shortestDouble(f);
}

nlohmann::json hostArgsJson(std::span<const HostArg> args) {
  nlohmann::json out = nlohmann::json::array();
  for (const HostArg& arg : args) out.push_back(hostArgJson(arg));
  return out;
}

}  // namespace mervalo
