/*
 * Records each host call as JSON, then forwards it to the wrapped channel.
 */
#include "runtime/host_call_recorder.h"

#include <utility>

#include "runtime/host_call_json.h"
#include "runtime/script_recorder.h"

namespace mervalo {

HostResult HostCallRecorder::call(std::string_view method, std::span<const HostArg> args) {
  // At 10000 entries the oldest 5000 go at once, so later calls need not shift the vector each
  // time.
  if (calls_.size() >= kKept) calls_.erase(calls_.begin(), calls_.begin() + kKept / 2);
  nlohmann::json shown = nlohmann::json::array();
  for (const HostArg& arg : args) shown.push_back(callArgJson(arg));
  calls_.push_back({{"method", method}, {"args", std::move(shown)}});
  return inner_.call(method, args);
}

nlohmann::json HostCallRecorder::takeCalls() {
  nlohmann::json out = nlohmann::json::array();
  // The exchange empties calls_.
  for (auto& call : std::exchange(calls_, {})) out.push_back(std::move(call));
  return out;
}

}  // namespace mervalo
