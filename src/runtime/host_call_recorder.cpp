#include "runtime/host_call_recorder.h"

#include <cmath>
#include <cstdlib>
#include <utility>

#include "runtime/script_recorder.h"

namespace mervalo {
namespace {

// A float as the fewest digits that read back as the same float (0.1f as 0.1, not as the double
// 0.10000000149011612); one that is not finite becomes null.
nlohmann::json argJson(const HostArg& arg) {
  if (const auto* s = std::get_if<std::string>(&arg)) return *s;
  if (const auto* i = std::get_if<int>(&arg)) return *i;
  const float f = std::get<float>(arg);
  if (!std::isfinite(f)) return nullptr;
  return std::strtod(floatText(f).c_str(), nullptr);
}

}  // namespace

HostResult HostCallRecorder::call(std::string_view method, std::span<const HostArg> args) {
  if (calls_.size() >= kKept) calls_.erase(calls_.begin(), calls_.begin() + kKept / 2);
  nlohmann::json shown = nlohmann::json::array();
  for (const HostArg& arg : args) shown.push_back(argJson(arg));
  calls_.push_back({{"method", method}, {"args", std::move(shown)}});
  return inner_.call(method, args);
}

nlohmann::json HostCallRecorder::takeCalls() {
  nlohmann::json out = nlohmann::json::array();
  for (auto& call : std::exchange(calls_, {})) out.push_back(std::move(call));
  return out;
}

}  // namespace mervalo
