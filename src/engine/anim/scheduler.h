// Delayed, repeating and per-frame calls on game time. Time only moves through advance(dt).
//
// Every call is held by a DelayRun handle: dropping or resetting the handle cancels the call, so work never
// outlives the object that started it. A handle stays safe after its call ran or its scheduler is gone.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace mervalo {

class Scheduler;

// RAII handle of one scheduled call. Move-only; destruction cancels.
class DelayRun {
 public:
  DelayRun() = default;
  ~DelayRun() { cancel(); }
  DelayRun(DelayRun&& other) noexcept;
  DelayRun& operator=(DelayRun&& other) noexcept;
  DelayRun(const DelayRun&) = delete;
  DelayRun& operator=(const DelayRun&) = delete;

  void cancel();
  // Still waiting to run (a repeating or per-frame call is pending until cancelled).
  bool pending() const;
  // Lets the call run without this handle; it then lives as long as the scheduler.
  void detach();

 private:
  friend class Scheduler;
  struct Core;
  DelayRun(std::weak_ptr<Core> core, std::uint64_t id) : core_(std::move(core)), id_(id) {}
  std::weak_ptr<Core> core_;
  std::uint64_t id_ = 0;
};

// Another name for the handle type, for use inside Component subclasses, where the bare name DelayRun means
// the component's own Component::DelayRun(action, seconds).
using DelayHandle = DelayRun;

class Scheduler {
 public:
  Scheduler();
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // Runs `action` once after `seconds` of game time; 0 (or less) means the next advance.
  [[nodiscard]] DelayRun delay(float seconds, std::function<void()> action);
  // Runs `action` every `interval` seconds, first after one interval; an interval of 0 or less runs it once
  // per advance. A long frame runs it once for every interval that fell inside it.
  [[nodiscard]] DelayRun repeat(float interval, std::function<void()> action);
  // Runs `action(dt)` on every advance.
  [[nodiscard]] DelayRun everyFrame(std::function<void(float)> action);

  // Per-frame calls first, in the order they were added; then timed calls that fell due, by due time (ties
  // in the order they were added). Calls added during an advance wait for the next one.
  void advance(float dt);
  double now() const;
  std::size_t pendingCount() const;

 private:
  std::shared_ptr<DelayRun::Core> core_;
};

}  // namespace mervalo
