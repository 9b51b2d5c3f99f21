/*
 * Fills the given root with a panel that shows a fixed title and the caller's message, and moves
 * it to the end of the root's children.
 */
#include "game/shell/startup_error_view.h"

#include "engine/scene/image.h"
#include "engine/scene/label.h"
#include "engine/scene/node.h"
#include "game/services/view_kit.h"

namespace mervalo {

void showStartupError(Node& root, const std::string& message) {
  Node& panel = ui::fill(root, "StartupError");
  panel.addComponent<Image>("", Color{0.12f, 0.10f, 0.18f, 1});
  ui::line(panel, "Title", {0, 260}, {960, 120}, "The game cannot start", 64, ui::kGold);
  // The message gets its own line between the two fixed sentences, with a blank line after it.
  Label& detail = ui::label(panel, "Message", {0, -60}, {940, 480},
                            "Some of its files are damaged:\n" + message + "\n\nPlease reinstall the game.",
                            40, ui::kWhite, HAlign::Center, false);
  detail.raycastTarget = false;
  panel.setAsLastSibling();
}

}  // namespace mervalo
