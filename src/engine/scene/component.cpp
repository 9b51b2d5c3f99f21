#include "engine/scene/component.h"

#include "engine/scene/node.h"
#include "engine/scene/scene.h"

namespace mervalo {

Component::~Component() = default;

Scene& Component::scene() const { return node_->scene(); }

void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (node_) node_->scene().componentActivityChanged(*this);
}

bool Component::isActiveAndEnabled() const {
  return node_ && enabled_ && node_->activeInHierarchy() && !node_->isDestroyed();
}

void Component::DelayRun(std::function<void()> action, float delaySeconds) {
  std::erase_if(owned_, [](const DelayHandle& h) { return !h.pending(); });
  owned_.push_back(scene().scheduler().delay(delaySeconds, std::move(action)));
}

DelayHandle Component::delayRun(float seconds, std::function<void()> action) {
  return scene().scheduler().delay(seconds, std::move(action));
}

DelayHandle Component::repeat(float interval, std::function<void()> action) {
  return scene().scheduler().repeat(interval, std::move(action));
}

DelayHandle Component::everyFrame(std::function<void(float)> action) {
  return scene().scheduler().everyFrame(std::move(action));
}

}  // namespace mervalo
