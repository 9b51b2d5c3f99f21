// Delayed, repeating and per-frame calls on game time. Time only moves through advance(dt).
//
// Every call is held by a DelayHandle: dropping or resetting the handle cancels the call, so work never
// outlives the object that started it. A handle stays safe after its call ran or its scheduler is gone.
// Calls take the action first and the time second, everywhere.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace mervalo {

class Scheduler;

// RAII handle of one scheduled call. Move-only; destruction cancels.
class DelayHandle {
 public:
  DelayHandle() = default;
  ~DelayHandle() { cancel(); }
  DelayHandle(DelayHandle&& other) noexcept;
  DelayHandle& operator=(DelayHandle&& other) noexcept;
  DelayHandle(const DelayHandle&) = delete;
  DelayHandle& operator=(const DelayHandle&) = delete;

  void cancel();
  // Still waiting to run (a repeating or per-frame call is pending until cancelled).
  bool pending() const;
  // Lets the call run without this handle; it then lives as long as the scheduler.
  void detach();

 private:
  friend class Scheduler;
  struct Core;
  DelayHandle(std::weak_ptr<Core> core, std::uint64_t id) : core_(std::move(core)), id_(id) {}
  std::weak_ptr<Core> core_;
  std::uint64_t id_ = 0;
};

class Scheduler {
 public:
  Scheduler();
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // Runs `action` once after `seconds` of game time; 0 (or less) means the next advance.
  [[nodiscard]] DelayHandle delay(std::function<void()> action, float seconds);
  // Runs `action` every `interval` seconds, first after one interval; an interval of 0 or less runs it once
  // per advance. A long frame runs it once for every interval that fell inside it.
  [[nodiscard]] DelayHandle repeat(std::function<void()> action, float interval);
  // Runs `action(dt)` on every advance.
  [[nodiscard]] DelayHandle everyFrame(std::function<void(float)> action);

  // Per-frame calls first, in the order they were added; then timed calls that fell due, by due time (ties
  // in the order they were added). Calls added during an advance wait for the next one.
  void advance(float dt);
  double now() const;
  std::size_t pendingCount() const;

 private:
  std::shared_ptr<DelayHandle::Core> core_;
};

}  // namespace mervalo
