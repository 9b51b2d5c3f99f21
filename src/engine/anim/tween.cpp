/*
 * Changes node properties over time and runs sequences of such changes. A shared core owns the
 * items in id order, while handles keep an id and look it up on each call, so a dead item is
 * simply not found. An advance walks the items that existed when it began, steps standalone tweens
 * itself and leaves the others to their sequence. Killing or finishing marks an item dead, and the
 * list is swept once no walk or completion is under way, so item pointers stay valid across
 * callbacks.
 */
#include "engine/anim/tween.h"

#include <algorithm>
#include <vector>

#include "engine/scene/canvas_group.h"
#include "engine/scene/image.h"
#include "engine/scene/label.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"

namespace mervalo {

using Property = TweenRunner::Property;

namespace {
// Frame times are floats: a step that is short of its end by rounding alone counts as ended.
constexpr float kTimeEpsilon = 1e-5f;
}  // namespace

struct TweenCore {
  struct Item;
  // One of three kinds, told apart by what is filled in: a callback, a group of tweens or, with
  // neither, an interval.
  struct Step {
    std::vector<TweenId> tweens;  // run together
    float interval = 0;
    std::function<void()> callback;
    bool begun = false;
    float elapsed = 0;  // intervals
  };
  struct Item {
    TweenId id = 0;
    bool isSequence = false;
    bool dead = false;
    bool started = false;
    bool inSequence = false;
    // bound nodes: a property tween its target, a sequence its owner
    Node* node = nullptr;
    // Kept beside the pointer so that killFor can match nodes by id without following the pointer.
    NodeId nodeId = 0;
    // property tween
    Property property = Property::LocalPosition;
    // from is not set until begin() reads it from the node. Alpha and rotation use x alone.
    Vec2 from, to;
    float duration = 0, elapsed = 0, delay = 0;
    Ease ease = Ease::Linear;
    // sequence
    std::vector<Step> steps;
    std::size_t current = 0;
    std::function<void()> onComplete;
  };
  std::vector<std::unique_ptr<Item>> items;  // sorted by id; unique_ptr keeps items put while callbacks run
  // The first id given out is 1, so the 0 of an empty handle matches no item.
  TweenId lastId = 0;
  // A count and not a flag, because a callback run by an advance may call Complete(), whose end
  // must not free items the outer walk still needs.
  int advancing = 0;

  // The binary search relies on items being appended with growing ids. Dead items count as absent
  // even while they still sit in the list.
  Item* find(TweenId id) {
    auto it = std::lower_bound(items.begin(), items.end(), id,
                               [](const std::unique_ptr<Item>& t, TweenId v) { return t->id < v; });
    return it != items.end() && (*it)->id == id && !(*it)->dead ? it->get() : nullptr;
  }
  Item& add(Node& node, bool sequence) {
    auto item = std::make_unique<Item>();
    item->id = ++lastId;
    item->isSequence = sequence;
    item->node = &node;
    item->nodeId = node.id();
    items.push_back(std::move(item));
    return *items.back();
  }
  // Moves a property tween into a sequence: as a step of its own, or with joinLast into the last step's
  // group when that step runs tweens. A sequence, or a tween started, dead or in a sequence, stays out.
  void enlist(TweenId sequence, TweenId tween, bool joinLast) {
    Item* s = find(sequence);
    Item* t = find(tween);
    if (!s || !t || t->isSequence || t->inSequence || t->started) return;
    t->inSequence = true;
    // After an interval or a callback, or in an empty sequence, there is no group to join, so the
    // tween gets a step of its own below.
    if (joinLast && !s->steps.empty() && !s->steps.back().tweens.empty()) {
      s->steps.back().tweens.push_back(tween);
      return;
    }
    Step step;
    step.tweens.push_back(tween);
    s->steps.push_back(std::move(step));
  }
  // Only marks the item, since callers further up may hold pointers into the list. Callbacks are
  // dropped here already, which frees what they captured, and the tweens of a sequence die with
  // it.
  void kill(Item& item) {
    if (item.dead) return;
    item.dead = true;
    item.onComplete = nullptr;
    for (auto& step : item.steps) {
      step.callback = nullptr;
      for (TweenId id : step.tweens)
        if (Item* t = find(id)) kill(*t);
    }
  }
  // Frees dead items unless an advance is walking the list.
  void sweepIfIdle() {
    if (!advancing) sweep();
  }
  void sweep() {
    std::erase_if(items, [](const std::unique_ptr<Item>& t) { return t->dead; });
  }

  // --- property access
  static float alphaOf(Node& node) {
    if (auto* g = node.getComponent<CanvasGroup>()) return g->alpha;
    if (auto* i = node.getComponent<Image>()) return i->color.a;
    if (auto* l = node.getComponent<Label>()) return l->color.a;
    return 1;
  }
  // Must test the components in the same order as alphaOf, or a fade would start from one
  // component's alpha and write to another's. On a node with none of them it does nothing.
  static void setAlpha(Node& node, float a) {
    if (auto* g = node.getComponent<CanvasGroup>()) {
      g->alpha = a;
    } else if (auto* i = node.getComponent<Image>()) {
      i->color.a = a;
    } else if (auto* l = node.getComponent<Label>()) {
      l->color.a = a;
    }
  }
  static Vec2 read(Node& node, Property p) {
    switch (p) {
      case Property::LocalPosition:
      case Property::LocalX:
      case Property::LocalY:
        return node.localPosition();
      case Property::Scale:
        return node.localScale();
      case Property::Size:
        return node.size();
      case Property::Alpha:
        return {alphaOf(node), 0};
      case Property::Rotation:
        return {node.rotation(), 0};
    }
    return {};
  }
  static void write(Node& node, Property p, Vec2 v) {
    switch (p) {
      case Property::LocalPosition:
        node.setLocalPosition(v);
        break;
      case Property::LocalX:
        // The other axis is read from the node at each write, so a moveX and a moveY can run on
        // one node together without undoing each other.
        node.setLocalPosition({v.x, node.localPosition().y});
        break;
      case Property::LocalY:
        node.setLocalPosition({node.localPosition().x, v.y});
        break;
      case Property::Scale:
        node.setLocalScale(v);
        break;
      case Property::Size:
        node.setSize(v);
        break;
      case Property::Alpha:
        setAlpha(node, v.x);
        break;
      case Property::Rotation:
        node.setRotation(v.x);
        break;
    }
  }
  void begin(Item& t) {
    if (t.started) return;
    t.started = true;
    t.from = read(*t.node, t.property);
    // Single-axis tweens keep the other axis where it is when they start.
    if (t.property == Property::LocalX) t.to.y = t.from.y;
    if (t.property == Property::LocalY) t.to.x = t.from.x;
  }
  void apply(Item& t) {
    // A duration of 0 goes straight to the end and avoids a division by zero. Otherwise progress
    // is the share of time spent: 0.5 s into a 2 s tween the curve gets 0.25.
    const float k = t.duration > 0 ? applyEase(t.ease, std::min(1.0f, t.elapsed / t.duration)) : 1.0f;
    write(*t.node, t.property, lerp(t.from, t.to, k));
  }

  // Moves a property tween on by dt; returns the time left over once it has ended, or -1 while running.
  float stepTween(Item& t, float dt) {
    if (!t.inSequence && t.delay > 0) {
      // The frame that uses up the delay passes its rest on to the movement: 0.1 s of delay in a
      // frame of 0.25 s leaves 0.15 s.
      const float used = std::min(t.delay, dt);
      t.delay -= used;
      dt -= used;
      if (t.delay > kTimeEpsilon) return -1;
      t.delay = 0;
    }
    // Comes after the delay, so the start value is what the node has when movement begins, not
    // when the tween was made.
    begin(t);
    const float remaining = t.duration - t.elapsed;
    if (dt < remaining - kTimeEpsilon) {
      t.elapsed += dt;
      apply(t);
      return -1;
    }
    t.elapsed = t.duration;
    apply(t);
    // With 0.1 s remaining and a dt of 0.25, 0.15 s is left over. A dt that is short by rounding
    // must give 0, because a negative result tells the callers that the tween is still running.
    return std::max(0.0f, dt - std::max(0.0f, remaining));
  }

  // Fires a finished tween's callback and retires it. The callback may kill or start anything.
  void finish(TweenId id) {
    Item* t = find(id);
    if (!t) return;
    // The callback is moved out and the item marked dead before the call, so a callback that
    // completes or kills this same tween finds nothing and can't fire it twice.
    auto fn = std::move(t->onComplete);
    t->dead = true;
    if (fn) fn();
  }

  // Moves a sequence on; returns leftover time once it has ended, or -1 while running (or killed).
  float stepSequence(TweenId id, float dt) {
    for (;;) {
      // Looked up anew on every round, because a callback in the round before may have killed the
      // sequence.
      Item* s = find(id);
      if (!s) return -1;
      if (s->current >= s->steps.size()) {
        finish(id);
        return dt;
      }
      Step& step = s->steps[s->current];
      if (step.callback) {
        // The callback may append steps and so move the vector that step refers to. All changes to
        // the step and to current are therefore made before the call.
        auto fn = std::move(step.callback);
        step.callback = nullptr;
        ++s->current;
        fn();
        continue;
      }
      if (step.tweens.empty()) {  // interval
        const float remaining = step.interval - step.elapsed;
        if (dt < remaining - kTimeEpsilon) {
          step.elapsed += dt;
          return -1;
        }
        step.elapsed = step.interval;
        dt = std::max(0.0f, dt - std::max(0.0f, remaining));
        ++s->current;
        continue;
      }
      // A group of tweens that run together; the step ends when the longest ends.
      float leftover = dt;
      bool running = false;
      // A copy, because a tween's callback may add to this sequence while the loop runs.
      const std::vector<TweenId> group = step.tweens;
      for (TweenId tid : group) {
        Item* t = find(tid);
        if (!t) continue;
        if (t->elapsed >= t->duration && t->started) continue;
        const float left = stepTween(*t, dt);
        if (left < 0) {
          running = true;
        } else {
          // Each tween gets the full dt, and the one that ends last sets what is carried on: with
          // 0.15 s and 0.05 s left, the next step gets 0.05 s.
          leftover = std::min(leftover, left);
          finish(tid);
        }
      }
      if (running) return -1;
      s = find(id);
      if (!s) return -1;
      ++s->current;
      dt = leftover;
    }
  }

  // Ends a tween or sequence at once: end values, callbacks in order.
  void complete(TweenId id) {
    Item* item = find(id);
    if (!item) return;
    if (!item->isSequence) {
      item->delay = 0;
      // A tween completed before its first step takes its start value here, since apply() blends
      // from it.
      begin(*item);
      item->elapsed = item->duration;
      apply(*item);
      finish(id);
      return;
    }
    for (;;) {
      Item* s = find(id);
      if (!s) return;
      if (s->current >= s->steps.size()) {
        finish(id);
        return;
      }
      Step& step = s->steps[s->current];
      // As in stepSequence, what is needed is taken from the step before anything runs. Tweens
      // that have already finished are skipped by find(), and steps that a callback appends are
      // run by this same loop.
      auto fn = std::move(step.callback);
      step.callback = nullptr;
      const std::vector<TweenId> group = step.tweens;
      ++s->current;
      for (TweenId tid : group) complete(tid);
      if (fn) fn();
    }
  }

  // Finished tweens are no longer found, so a node whose part in the sequence is over does not
  // bind it any more, unless it is the owner.
  bool bindsNode(const Item& item, NodeId nodeId) {
    if (item.nodeId == nodeId) return true;
    for (const auto& step : item.steps)
      for (TweenId id : step.tweens)
        if (const Item* t = find(id); t && t->nodeId == nodeId) return true;
    return false;
  }
};

// --- the handles

template <class Self>
Self& TweenHandle<Self>::onComplete(std::function<void()> fn) {
  if (auto core = core_.lock())
    if (auto* item = core->find(id_)) item->onComplete = std::move(fn);
  return static_cast<Self&>(*this);
}

template <class Self>
void TweenHandle<Self>::Complete() {
  // The locked pointer also keeps the core alive when a callback destroys the runner.
  if (auto core = core_.lock()) {
    auto* item = core->find(id_);
    ++core->advancing;  // callbacks may kill items: keep them in place until this ends
    if (item && !item->inSequence) core->complete(id_);
    --core->advancing;
    core->sweepIfIdle();
  }
}

template <class Self>
void TweenHandle<Self>::Kill() {
  if (auto core = core_.lock())
    if (auto* item = core->find(id_)) {
      core->kill(*item);
      core->sweepIfIdle();
    }
}

template <class Self>
bool TweenHandle<Self>::isActive() const {
  auto core = core_.lock();
  return core && core->find(id_);
}

// The member bodies are visible in this file alone, so a new kind of handle needs its own line
// here.
template class TweenHandle<Tween>;
template class TweenHandle<Sequence>;

Tween& Tween::setEase(Ease ease) {
  // Also works midway, where the value may jump, as the next step applies the new curve to the
  // time already spent.
  if (auto core = core_.lock())
    if (auto* t = core->find(id_)) t->ease = ease;
  return *this;
}

Tween& Tween::setDelay(float seconds) {
  if (auto core = core_.lock())
    if (auto* t = core->find(id_)) t->delay = std::max(0.0f, seconds);
  return *this;
}

Sequence& Sequence::append(Tween tween) {
  // Ids are counted per runner, so an id from another runner could name an unrelated item here.
  // Testing core first keeps two empty handles from passing as equal.
  if (auto core = core_.lock(); core && tween.core_.lock() == core) core->enlist(id_, tween.id_, false);
  return *this;
}

Sequence& Sequence::join(Tween tween) {
  if (auto core = core_.lock(); core && tween.core_.lock() == core) core->enlist(id_, tween.id_, true);
  return *this;
}

Sequence& Sequence::appendInterval(float seconds) {
  if (auto core = core_.lock())
    if (auto* s = core->find(id_)) {
      TweenCore::Step step;
      step.interval = std::max(0.0f, seconds);
      s->steps.push_back(std::move(step));
    }
  return *this;
}

Sequence& Sequence::appendCallback(std::function<void()> fn) {
  // An empty function must not become a step, because stepSequence would take it for an interval.
  if (!fn) return *this;
  if (auto core = core_.lock())
    if (auto* s = core->find(id_)) {
      TweenCore::Step step;
      step.callback = std::move(fn);
      s->steps.push_back(std::move(step));
    }
  return *this;
}

// --- runner

TweenRunner::TweenRunner() : core_(std::make_shared<TweenCore>()) {}
TweenRunner::~TweenRunner() = default;

void TweenRunner::advance(float dt) {
  auto core = core_;
  ++core->advancing;
  const TweenId lastBefore = core->lastId;
  // Goes by index because callbacks may append items and reallocate the list. New items have ids
  // above lastBefore, which ends the walk in front of them.
  for (std::size_t i = 0; i < core->items.size() && core->items[i]->id <= lastBefore; ++i) {
    TweenCore::Item* item = core->items[i].get();
    if (item->dead || item->inSequence) continue;
    const TweenId id = item->id;
    if (item->isSequence) {
      core->stepSequence(id, dt);
    } else if (core->stepTween(*item, dt) >= 0) {
      core->finish(id);
    }
  }
  --core->advancing;
  if (!core->advancing) core->sweep();
}

void TweenRunner::killFor(const Node& node) {
  const NodeId id = node.id();
  // Collected first and killed afterwards: bindsNode doesn't see dead tweens, so killing a tween
  // during the search would hide it from the sequence that holds it, and that sequence would live
  // on.
  std::vector<TweenCore::Item*> doomed;
  for (auto& item : core_->items)
    if (!item->dead && core_->bindsNode(*item, id)) doomed.push_back(item.get());
  for (auto* item : doomed) core_->kill(*item);
  core_->sweepIfIdle();
}

// A sequence and its tweens count separately: one with two unfinished tweens adds 3.
std::size_t TweenRunner::activeCount() const {
  return static_cast<std::size_t>(
      std::count_if(core_->items.begin(), core_->items.end(), [](const auto& t) { return !t->dead; }));
}

Tween TweenRunner::start(Node& node, Property property, Vec2 target, float seconds) {
  auto& t = core_->add(node, false);
  t.property = property;
  t.to = target;
  // A negative time becomes 0, and such a tween reaches its target in the first step after any
  // delay.
  t.duration = std::max(0.0f, seconds);
  return Tween(core_, t.id);
}

Sequence TweenRunner::sequence(Node& owner) { return Sequence(core_, core_->add(owner, true).id); }

namespace tween {

Tween move(Node& node, Vec2 localTarget, float seconds) {
  return node.scene().tweens().start(node, Property::LocalPosition, localTarget, seconds);
}
Tween moveX(Node& node, float localX, float seconds) {
  // The 0 only fills the unused axis and never reaches the node, since write() takes just x for
  // this property.
  return node.scene().tweens().start(node, Property::LocalX, {localX, 0}, seconds);
}
Tween moveY(Node& node, float localY, float seconds) {
  return node.scene().tweens().start(node, Property::LocalY, {0, localY}, seconds);
}
Tween scale(Node& node, Vec2 target, float seconds) {
  return node.scene().tweens().start(node, Property::Scale, target, seconds);
}
Tween scale(Node& node, float target, float seconds) { return scale(node, Vec2{target, target}, seconds); }
Tween size(Node& node, Vec2 target, float seconds) {
  return node.scene().tweens().start(node, Property::Size, target, seconds);
}
Tween fade(Node& node, float alpha, float seconds) {
  return node.scene().tweens().start(node, Property::Alpha, {alpha, 0}, seconds);
}
Tween rotate(Node& node, float degrees, float seconds) {
  return node.scene().tweens().start(node, Property::Rotation, {degrees, 0}, seconds);
}
Sequence sequence(Node& owner) { return owner.scene().tweens().sequence(owner); }
// Also ends sequences that the node merely owns, even when none of their tweens change it.
void killAll(Node& node) { node.scene().tweens().killFor(node); }

}  // namespace tween
}  // namespace mervalo
