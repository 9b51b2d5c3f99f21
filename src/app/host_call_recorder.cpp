/*
 * Notes each host call as JSON before forwarding it, and hands the notes over in a take that
 * empties the list.
 */
#include "app/host_call_recorder.h"

#include <utility>

#include "platform/desktop_host/host_arg_json.h"

namespace mervalo {

HostResult HostCallRecorder::call(std::string_view method, std::span<const HostArg> args) {
  // At 10000 entries the oldest 5000 go in one erase, so the remaining ones are not shifted on
  // each call.
  if (calls_.size() >= kKept) calls_.erase(calls_.begin(), calls_.begin() + kKept / 2);
  calls_.push_back({{"method", method}, {"args", hostArgsJson(args)}});
  return inner_.call(method, args);
}

nlohmann::json HostCallRecorder::takeCalls() {
  nlohmann::json out = nlohmann::json::array();
  for (auto& call : std::exchange(calls_, {})) out.push_back(std::move(call));
  return out;
}

}  // namespace mervalo
