#include "game/economy/refill_view.h"

#include "engine/scene/button.h"
#include "engine/scene/image.h"
#include "engine/scene/label.h"
#include "engine/scene/node.h"
#include "game/services/view_kit.h"

namespace mervalo {
namespace {

constexpr Vec2 kDialogSize{760, 840};
constexpr Vec2 kButtonSize{500, 150};
constexpr float kButtonY = -180;

}  // namespace

RefillView buildRefillView(Node& host, const std::string& name, const std::string& icon,
                           const std::string& amount) {
  RefillView view;
  Node& dialog = ui::dialogFrame(host, name, {0, 40}, kDialogSize, "", 54);
  view.dialog = &dialog;
  // No title: the ribbon carries the picture of what is short.
  ui::image(*dialog.find("Ribbon"), "Icon", {0, 12}, {96, 96}, icon).raycastTarget = false;

  Image& glow = ui::image(dialog, "Glow", {0, 150}, {300, 300}, "art/ui/star_large_on.png", {1, 1, 1, 0.18f});
  glow.raycastTarget = false;
  ui::image(dialog, "Picture", {0, 150}, {210, 210}, icon).raycastTarget = false;
  ui::line(dialog, "Amount", {0, 10}, {400, 80}, amount, 64, ui::kAmber).raycastTarget = false;

  Button& get = ui::button(dialog, "btn_get", {0, kButtonY}, kButtonSize,
                           "art/ui/button_large_green_normal.png", "Receive", 52);
  view.btn_get = &get;
  Node& caption = *get.node().find("Text");
  caption.setLocalPosition({45, 6});
  caption.setSize({kButtonSize.x - 130, kButtonSize.y - 30});
  view.lab_receive = caption.getComponent<Label>();
  // The play sign says a video is what the button costs.
  ui::image(get.node(), "Video", {-kButtonSize.x / 2 + 75, 6}, {76, 76}, "art/ui/icon_play.png")
      .raycastTarget = false;

  view.lab_text = &ui::label(dialog, "lab_text", {0, -kDialogSize.y / 2 + 75}, {680, 56}, "Tap to continue",
                             36, ui::kInk, HAlign::Center, false);
  return view;
}

}  // namespace mervalo
