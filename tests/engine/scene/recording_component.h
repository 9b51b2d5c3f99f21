// A component that writes its lifecycle and pointer calls into a shared log as "name:hook".
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace mervalo::testing {

// Instances handed the same vector leave one interleaved record of their calls, in the order the
// engine made them. The log is borrowed through a raw pointer and written without a check, so it
// must be non-null and outlive the last hook call, onDestroy included. A copy carries the same
// pointer and name, so its entries can't be told from the original's.
class Recorder : public Cloneable<Recorder> {
 public:
  Recorder(std::vector<std::string>* log, std::string name, unsigned handlers = kNoPointerHandlers)
      : log_(log), name_(std::move(name)), handlers_(handlers) {}

  std::function<void(float)> onUpdate;  // extra work in update
  std::function<void()> onClick;

  void onEnable() override { note("enable"); }
  void onDisable() override { note("disable"); }
  void start() override { note("start"); }
  void update(float dt) override {
    // Noted first, so anything the callback logs itself follows this entry.
    note("update");
    if (onUpdate) onUpdate(dt);
  }
  void onDestroy() override { note("destroy"); }
  unsigned pointerHandlers() const override { return handlers_; }
  void onPointerDown(const PointerEvent&) override { note("down"); }
  void onPointerUp(const PointerEvent&) override { note("up"); }
  void onPointerClick(const PointerEvent&) override {
    note("click");
    if (onClick) onClick();
  }
  void onBeginDrag(const PointerEvent&) override { note("begin"); }
  void onDrag(const PointerEvent&) override { note("drag"); }
  void onEndDrag(const PointerEvent&) override { note("end"); }

 private:
  void note(const char* hook) { log_->push_back(name_ + ":" + hook); }
  std::vector<std::string>* log_;
  std::string name_;
  unsigned handlers_;
};

}  // namespace mervalo::testing
