// Tweens of node properties and sequences of them, advanced by the scene each frame.
//
// A tween is bound to its node: destroying the node kills it without calling its callbacks. A sequence is
// bound to its owner node and dies with it, or with the node of any tween in it. Tween and Sequence are
// handles (an id and a weak link): safe to keep, copy and call after the tween finished or died; calls then
// do nothing. Dropping a handle does not stop the tween.
//
// Start values are taken when a tween first advances (for a step of a sequence: when the step begins), so a
// move appended after another starts where the first one ended. Time left over when a step ends carries into
// the next step in the same frame.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/anim/ease.h"
#include "engine/core/geometry.h"

namespace mervalo {

class Node;
using TweenId = std::uint64_t;

class TweenRunner;
struct TweenCore;

class Tween;
class Sequence;

// What a tween's handle and a sequence's handle share: the id, the weak link, and the calls that act on
// either the same way. Self is the handle, so that onComplete chains on it.
template <class Self>
class TweenHandle {
 public:
  // Fired once when it ends by itself or by Complete(); not when killed. Replaces an earlier callback.
  Self& onComplete(std::function<void()> fn);
  // Jumps to the end (a sequence: runs every remaining step, callbacks included), then fires the callback.
  // A tween that a sequence runs is completed by its sequence only.
  void Complete();
  void Kill();
  bool isActive() const;
  TweenId id() const { return id_; }

 protected:
  TweenHandle() = default;
  TweenHandle(std::weak_ptr<TweenCore> core, TweenId id) : core_(std::move(core)), id_(id) {}
  std::weak_ptr<TweenCore> core_;
  TweenId id_ = 0;

 private:
  friend class Sequence;  // reads the tweens handed to it
};

class Tween : public TweenHandle<Tween> {
 public:
  Tween() = default;
  Tween& setEase(Ease ease);
  Tween& setDelay(float seconds);  // waits before starting (standalone tweens only)

 private:
  friend class TweenRunner;
  Tween(std::weak_ptr<TweenCore> core, TweenId id) : TweenHandle(std::move(core), id) {}
};

class Sequence : public TweenHandle<Sequence> {
 public:
  Sequence() = default;
  // Adds a step; the tween stops running by itself and runs when its step comes. A tween already running
  // in another sequence, finished or dead is ignored.
  Sequence& append(Tween tween);
  // Runs the tween together with the last step; the step ends when all of its tweens have ended.
  Sequence& join(Tween tween);
  Sequence& appendInterval(float seconds);
  Sequence& appendCallback(std::function<void()> fn);

 private:
  friend class TweenRunner;
  Sequence(std::weak_ptr<TweenCore> core, TweenId id) : TweenHandle(std::move(core), id) {}
};

// Defined in tween.cpp, where the runner's state is known.
extern template class TweenHandle<Tween>;
extern template class TweenHandle<Sequence>;

class TweenRunner {
 public:
  TweenRunner();
  ~TweenRunner();
  TweenRunner(const TweenRunner&) = delete;
  TweenRunner& operator=(const TweenRunner&) = delete;

  // Tweens started during an advance first move on the next one.
  void advance(float dt);
  // Kills every tween and sequence bound to the node (no callbacks).
  void killFor(const Node& node);
  std::size_t activeCount() const;

  // The tween:: functions below call these.
  enum class Property { LocalPosition, LocalX, LocalY, Scale, Size, Alpha, Rotation };
  Tween start(Node& node, Property property, Vec2 target, float seconds);
  Sequence sequence(Node& owner);

 private:
  std::shared_ptr<TweenCore> core_;
};

namespace tween {

Tween move(Node& node, Vec2 localTarget, float seconds);
Tween moveX(Node& node, float localX, float seconds);
Tween moveY(Node& node, float localY, float seconds);
Tween scale(Node& node, Vec2 target, float seconds);
Tween scale(Node& node, float target, float seconds);
Tween size(Node& node, Vec2 target, float seconds);
// The node's CanvasGroup alpha if it has one, else its Image colour alpha, else its Label colour alpha.
Tween fade(Node& node, float alpha, float seconds);
Tween rotate(Node& node, float degrees, float seconds);
Sequence sequence(Node& owner);
void killAll(Node& node);

}  // namespace tween

}  // namespace mervalo
