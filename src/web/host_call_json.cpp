/*
 * Builds the JSON array one argument at a time, taking a finite float through its shortest text
 * first.
 */
#include "web/host_call_json.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/float_chars.h"

namespace mervalo {
namespace {

nlohmann::json argJson(const HostArg& arg) {
  if (const auto* s = std::get_if<std::string>(&arg)) return *s;
  if (const auto* i = std::get_if<int>(&arg)) return *i;
  const float f = std::get<float>(arg);
  if (!std::isfinite(f)) return nullptr;
  char text[32];
  const auto [end, ec] = floatToChars(text, text + sizeof text, f);
  double shortest = f;
  // 0.3f is written "0.3" and read back as the double 0.3, where plain widening would print
  // 0.30000001192092896.
  if (ec == std::errc{}) floatFromChars(text, end, shortest);
  return shortest;
}

}  // namespace

std::string hostCallJson(std::span<const HostArg> args) {
  // Starts as an array, so no arguments give [] rather than null.
  nlohmann::json out = nlohmann::json::array();
  for (const HostArg& arg : args) out.push_back(argJson(arg));
  // The default handler would throw on bad UTF-8.
  return out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace mervalo
