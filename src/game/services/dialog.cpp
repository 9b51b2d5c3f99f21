/*
 * Opens and closes a modal dialog by tweening its node's scale and switching that node and the
 * host above it on or off. Opening and closing both kill the node's running tweens first, so
 * whichever came last wins. Both also advance adTicket_, which cuts off advert outcomes requested
 * before them.
 */
#include "game/services/dialog.h"

#include "engine/anim/tween.h"
#include "engine/scene/node.h"
#include "game/services/tips.h"

namespace mervalo {

Node* TipsDialog::hostNode() const {
  if (Tips) return Tips;
  if (!hasNode()) return nullptr;
  for (Node* n = node().parent(); n; n = n->parent())
    if (n->getComponent<mervalo::Tips>()) return n;
  return nullptr;
}

mervalo::Tips* TipsDialog::host() const {
  Node* n = hostNode();
  return n ? n->getComponent<mervalo::Tips>() : nullptr;
}

void TipsDialog::open() {
  if (Node* h = hostNode()) h->setActive(true);
  Node& self = node();
  tween::killAll(self);  // a close still shrinking must not hide the dialog just reopened
  closing_ = false;
  ++adTicket_;
  // Above a dialog still shrinking away, which would otherwise cover this one and take its taps.
  self.setAsLastSibling();
  self.setActive(true);
  self.setLocalScale(0.0f);
  tween::scale(self, 1.0f, kPopSeconds);
  if (mervalo::Tips* tips = host()) tips->setTipsType(id_);
}

TipsDialog::Outcome TipsDialog::heardOnce(Outcome handler) {
  return [this, ticket = ++adTicket_, handler = std::move(handler)](VideoOutcome result) {
    if (ticket != adTicket_) return;
    // Advanced before the handler runs, because the handler may itself call heardOnce, and
    // advancing afterwards would void that new request. With ticket 5 the counter becomes 6, so a
    // repeat of the same outcome no longer matches.
    ++adTicket_;
    handler(result);
  };
}

void TipsDialog::shrink(std::function<void()> then) {
  closing_ = true;
  ++adTicket_;
  Node& self = node();
  tween::killAll(self);
  tween::scale(self, 0.0f, kPopSeconds).onComplete([then = std::move(then)] {
    if (then) then();
  });
}

void TipsDialog::shrinkAndHide(std::function<void()> then) {
  shrink([this, then = std::move(then)] {
    hide();
    if (then) then();
  });
}

void TipsDialog::hideSelf() { node().setActive(false); }

void TipsDialog::hide() {
  hideSelf();
  Node* h = hostNode();
  if (!h) return;
  // Only siblings count: this dialog has just been switched off, and the mask, having no
  // TipsDialog, never keeps the host up.
  for (const auto& child : h->children()) {
    if (!child->activeSelf()) continue;
    if (auto* other = child->getComponent<TipsDialog>(); other && other != this) return;
  }
  h->setActive(false);
}

}  // namespace mervalo
