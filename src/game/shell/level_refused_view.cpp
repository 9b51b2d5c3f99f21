/*
 * Keeps one notice panel under the root: the first call builds it, later calls find it by name,
 * refill it and restart its timer. Tap and timeout only deactivate it, so it can be used again.
 */
#include "game/shell/level_refused_view.h"

#include "engine/anim/tween.h"
#include "engine/scene/button.h"
#include "engine/scene/canvas_group.h"
#include "engine/scene/image.h"
#include "engine/scene/label.h"
#include "engine/scene/node.h"
#include "game/services/view_kit.h"

namespace mervalo {
namespace {

void hide(Node& panel) {
  // Stops the pending hold and fade, so neither outlives the tap that closed the notice.
  tween::killAll(panel);
  panel.setActive(false);
}

Node& build(Node& root) {
  // Between the logo and the play button, so the menu stays usable under it.
  Node& panel = ui::node(root, "LevelRefused", {0, 0}, {920, 240});
  panel.addComponent<Image>("", Color{0.12f, 0.10f, 0.18f, 0.92f});
  panel.addComponent<CanvasGroup>();
  panel.addComponent<Button>().onClick.add([&panel] { hide(panel); });
  ui::line(panel, "Title", {0, 50}, {860, 80}, "", 48, ui::kGold).raycastTarget = false;
  ui::label(panel, "Reason", {0, -45}, {860, 110}, "", 34, ui::kWhite, HAlign::Center, false).raycastTarget =
      false;
  return panel;
}

}  // namespace

void showLevelRefused(Node& root, const std::string& title, const std::string& reason) {
  Node* found = root.find("LevelRefused");
  Node& panel = found ? *found : build(root);
  // A sequence left from an earlier call would go on fading the new text and switch the panel off
  // early; alpha returns to 1 because that fade may have lowered it.
  tween::killAll(panel);
  panel.getComponent<CanvasGroup>()->alpha = 1;
  panel.find("Title")->getComponent<Label>()->setText(title);
  panel.find("Reason")->getComponent<Label>()->setText(reason);
  panel.setActive(true);
  panel.setAsLastSibling();
  tween::sequence(panel)
      .appendInterval(kLevelRefusedSeconds)
      .append(tween::fade(panel, 0, kLevelRefusedFadeSeconds))
      .appendCallback([&panel] { panel.setActive(false); });
}

}  // namespace mervalo
