// The way to the host activity that the game runs in: calls into it by method name with typed arguments,
// and the host's callbacks to the game (a method name and one string), queued and delivered on the UI
// thread between frames. Implemented over JNI on a phone, by a desktop stand-in, and by test fakes.
#pragma once

#include <deque>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace mervalo {

// An argument as the host receives it: a Java String, int or float.
using HostArg = std::variant<std::string, int, float>;

// What a call brought back. `value` is the String a host method returned; nullopt for a void method or a
// null String. `ok` is false when the call itself failed (no such method, the host threw); `error` then
// says why. A failed call never throws into the game.
struct HostResult {
  bool ok = true;
  std::optional<std::string> value;
  std::string error;

  static HostResult failed(std::string why) { return {false, std::nullopt, std::move(why)}; }
};

// One callback of the host: the game method it names and its one string argument ("" when it has none).
struct HostMessage {
  std::string method;
  std::string arg;
  friend bool operator==(const HostMessage&, const HostMessage&) = default;
};

// Callbacks wait here until the frame loop hands them to the game. Not thread-safe: a channel whose host
// posts from other threads guards its inbox with a lock.
class HostInbox {
 public:
  void post(HostMessage message) { waiting_.push_back(std::move(message)); }
  std::vector<HostMessage> takeAll() {
    std::vector<HostMessage> out(std::make_move_iterator(waiting_.begin()),
                                 std::make_move_iterator(waiting_.end()));
    waiting_.clear();
    return out;
  }
  bool empty() const { return waiting_.empty(); }

 private:
  std::deque<HostMessage> waiting_;
};

class HostChannel {
 public:
  virtual ~HostChannel() = default;

  // Finds the running host activity (the class "corvane.SdkActivity" and its static field "activity").
  // False, with `error` set, when there is none; no call reaches the host after that.
  virtual bool attach(std::string& error) = 0;
  // Calls a host method on the activity. Only after a successful attach.
  virtual HostResult call(std::string_view method, std::span<const HostArg> args) = 0;
  // The host's callbacks since the last call, in the order they came.
  virtual std::vector<HostMessage> takeMessages() = 0;
  // Game time passes (a stand-in host runs its own timers on it); a real host ignores it.
  virtual void advance(float /*dt*/) {}
};

}  // namespace mervalo
