/*
 * Links a component to its scene: changes of the enabled flag are reported there, and timed calls
 * go to the scene's scheduler. Those calls need an attached node, since scene() dereferences
 * node_.
 */
#include "engine/scene/component.h"

#include "engine/scene/node.h"
#include "engine/scene/scene.h"

namespace mervalo {

Component::~Component() = default;

Scene& Component::scene() const { return node_->scene(); }

void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // The flag is already set when the scene hears of it; a detached copy only stores it.
  if (node_) node_->scene().componentActivityChanged(*this);
}

bool Component::isActiveAndEnabled() const {
  return node_ && enabled_ && node_->activeInHierarchy() && !node_->isDestroyed();
}

void Component::DelayRun(std::function<void()> action, float delaySeconds) {
  // Drops handles whose call has run or was cancelled, so owned_ does not grow with every
  // DelayRun.
  std::erase_if(owned_, [](const DelayHandle& h) { return !h.pending(); });
  owned_.push_back(scene().scheduler().delay(std::move(action), delaySeconds));
}

DelayHandle Component::later(std::function<void()> action, float seconds) {
  return scene().scheduler().delay(std::move(action), seconds);
}

DelayHandle Component::repeat(std::function<void()> action, float interval) {
  return scene().scheduler().repeat(std::move(action), interval);
}

DelayHandle Component::everyFrame(std::function<void(float)> action) {
  return scene().scheduler().everyFrame(std::move(action));
}

}  // namespace mervalo
