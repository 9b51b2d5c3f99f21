/*
 * Converts host call arguments to JSON values, and a whole argument list to one compact array
 * text.
 */
#include "runtime/host_call_json.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/float_chars.h"

namespace mervalo {

nlohmann::json callArgJson(const HostArg& arg) {
  if (const auto* s = std::get_if<std::string>(&arg)) return *s;
  if (const auto* i = std::get_if<int>(&arg)) return *i;
  const float f = std::get<float>(arg);
  // JSON has no NaN or infinity.
  if (!std::isfinite(f)) return nullptr;
  return shortestDouble(f);
}

std::string hostCallJson(std::span<const HostArg> args) {
  nlohmann::json out = nlohmann::json::array();
  for (const HostArg& arg : args) out.push_back(callArgJson(arg));
  // Invalid UTF-8 becomes U+FFFD; the default handler would throw.
  return out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace mervalo
