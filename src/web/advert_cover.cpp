/*
 * Builds an inactive, stretched node, raises it to last sibling when shown, and reports its end
 * through `onGone`.
 */
#include "web/advert_cover.h"

#include <utility>

#include "engine/scene/image.h"
#include "engine/scene/node.h"

namespace mervalo {

AdvertCover& AdvertCover::build(Node& parent, std::string name) {
  Node& root = parent.createChild(std::move(name));
  root.rectTransform().stretch();
  root.addComponent<Image>("", Color{0, 0, 0, 0});  // the page draws the advert; this only takes its taps
  AdvertCover& cover = root.addComponent<AdvertCover>();
  root.setActive(false);
  return cover;
}

AdvertCover::~AdvertCover() { onDestroy(); }

void AdvertCover::onDestroy() {
  // Emptied before the call, so one `onGone` runs at most once though both onDestroy and the
  // destructor come here.
  if (auto tell = std::exchange(onGone, nullptr)) tell();
}

void AdvertCover::show(bool shown) {
  node().setActive(shown);
  if (shown) node().setAsLastSibling();
}

bool AdvertCover::shown() const { return node().activeSelf(); }

void AdvertCover::keepInFront() {
  Node* parent = node().parent();
  // The order is touched only when another sibling has come last.
  if (shown() && parent && parent->child(parent->childCount() - 1) != &node()) node().setAsLastSibling();
}

}  // namespace mervalo
