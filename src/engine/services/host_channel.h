// The way to the host activity: calls by method name with string arguments, and callbacks by method name.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace mervalo {

class HostChannel {
 public:
  using Callback = std::function<void(const std::string& method, const std::string& arg)>;
  virtual ~HostChannel() = default;
  virtual void call(const std::string& method, const std::vector<std::string>& args) = 0;
  // The host's messages to the game, delivered between frames.
  virtual void setCallback(Callback callback) = 0;
  virtual void poll() = 0;
};

}  // namespace mervalo
