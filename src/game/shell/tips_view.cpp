/*
 * Builds two panels under the given root, both inactive at first: a host with a dimming mask, and
 * an empty toast.
 */
#include "game/shell/tips_view.h"

#include "engine/scene/image.h"
#include "engine/scene/node.h"
#include "game/shell/view_kit.h"

namespace mervalo {

Node& buildTips(Node& root) {
  Node& host = ui::fill(root, "Tips");
  // The mask is the host's first child, so dialogs added later come after it.
  ui::fill(host, "Mask").addComponent<Image>("", Color{0, 0, 0, 0.6f});
  host.setActive(false);
  return host;
}

Node& buildTipsText(Node& root) {
  Node& toast = ui::node(root, "TipsText", {0, -200}, {900, 140});
  toast.setActive(false);
  return toast;
}

}  // namespace mervalo
