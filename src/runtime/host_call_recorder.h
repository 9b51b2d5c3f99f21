// Wraps the channel the game talks to and keeps each call the game makes into the host, for the scripted
// mode's `host-calls`. Everything else passes straight through.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/services/host_channel.h"

namespace mervalo {

class HostCallRecorder final : public HostChannel {
 public:
  explicit HostCallRecorder(HostChannel& inner) : inner_(inner) {}

  bool attach(std::string& error) override { return inner_.attach(error); }
  HostResult call(std::string_view method, std::span<const HostArg> args) override;
  std::vector<HostMessage> takeMessages() override { return inner_.takeMessages(); }
  void advance(float dt) override { inner_.advance(dt); }

  // [{"method", "args": [...]}] since the last take, oldest first.
  nlohmann::json takeCalls();

 private:
  // Nobody takes the calls in a windowed run: keep only the recent ones.
  static constexpr size_t kKept = 10000;

  HostChannel& inner_;
  std::vector<nlohmann::json> calls_;
};

}  // namespace mervalo
