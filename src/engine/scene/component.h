// Base of everything attached to a node. The scene calls the lifecycle hooks on its one thread:
// onEnable/onDisable when the component becomes (in)active (its enabled flag and its node's activity in the
// hierarchy), start once before its first update, update(dt) every frame while active, onDestroy before it
// is freed. Pointer hooks are called when pointerHandlers() asks for them (see input/pointer_event.h).
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/anim/scheduler.h"
#include "engine/input/pointer_event.h"

namespace mervalo {

class Node;
class Scene;

class Component {
 public:
  virtual ~Component();
  Component& operator=(const Component&) = delete;

  Node& node() const { return *node_; }
  bool hasNode() const { return node_ != nullptr; }  // false only for a detached copy
  Scene& scene() const;
  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  // A copy for Node::clone (not attached to any node). Null leaves this component out of clones; derive
  // from Cloneable<T> to get the copy-constructor version.
  virtual std::unique_ptr<Component> clone() const { return nullptr; }

  virtual void onEnable() {}
  virtual void onDisable() {}
  virtual void start() {}
  virtual void update(float /*dt*/) {}
  virtual void onDestroy() {}

  virtual unsigned pointerHandlers() const { return kNoPointerHandlers; }
  virtual void onPointerDown(const PointerEvent&) {}
  // The press target gets this wherever the pointer is released (also when a drag took the press over).
  virtual void onPointerUp(const PointerEvent&) {}
  // Released over the pressed node (or something inside it) without a drag.
  virtual void onPointerClick(const PointerEvent&) {}
  virtual void onBeginDrag(const PointerEvent&) {}
  virtual void onDrag(const PointerEvent&) {}
  virtual void onEndDrag(const PointerEvent&) {}

  // Calls `action` once after `delaySeconds` of game time (0: next frame). The call belongs to this
  // component: it is cancelled when the component or its node is destroyed.
  void DelayRun(std::function<void()> action, float delaySeconds);
  // The same, with the handle handed back: keep it in a member (DelayHandle next_;) to cancel or replace it.
  [[nodiscard]] DelayHandle later(std::function<void()> action, float seconds);
  [[nodiscard]] DelayHandle repeat(std::function<void()> action, float interval);
  [[nodiscard]] DelayHandle everyFrame(std::function<void(float)> action);
  // Cancels the calls started with DelayRun(action, seconds).
  void cancelDelayRuns() { owned_.clear(); }

 protected:
  Component() = default;
  // Copies settings only: not the owner, not the pending calls.
  Component(const Component& other) : enabled_(other.enabled_) {}

 private:
  friend class Node;
  friend class Scene;
  Node* node_ = nullptr;
  bool enabled_ = true;
  bool started_ = false;
  bool live_ = false;  // onEnable was called without a matching onDisable
  std::vector<DelayHandle> owned_;
};

// Gives a component a clone() made with its copy constructor.
template <class Derived, class Base = Component>
class Cloneable : public Base {
 public:
  using Base::Base;
  std::unique_ptr<Component> clone() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
};

}  // namespace mervalo
