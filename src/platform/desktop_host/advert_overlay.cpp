#include "platform/desktop_host/advert_overlay.h"

#include <utility>

#include "engine/scene/button.h"
#include "engine/scene/image.h"
#include "engine/scene/label.h"
#include "engine/scene/node.h"

namespace mervalo {
namespace {

// Opaque, as the phone's advert is: nothing of the game under it need be drawn.
constexpr Color kScreen{0.05f, 0.04f, 0.10f, 1};
constexpr Color kInk{0.23f, 0.17f, 0.33f, 1};
constexpr Color kQuietInk{0.45f, 0.40f, 0.52f, 1};
constexpr Vec2 kCardSize{880, 720};

Node& place(Node& parent, std::string name, Vec2 pos, Vec2 size) {
  Node& n = parent.createChild(std::move(name));
  n.setSize(size);
  n.setLocalPosition(pos);
  return n;
}

Label& text(Node& parent, std::string name, Vec2 pos, Vec2 size, std::string content, float fontSize,
            Color color, bool bold = true) {
  TextStyle style;
  style.font = {bold ? "sans-bold" : "sans", fontSize};
  style.h = HAlign::Center;
  style.v = VAlign::Middle;
  Label& label = place(parent, std::move(name), pos, size).addComponent<Label>(std::move(content), style);
  label.color = color;
  return label;
}

}  // namespace

AdvertOverlay& AdvertOverlay::build(Node& parent, std::string name, std::string kind, bool closable) {
  Node& root = parent.createChild(std::move(name));
  root.rectTransform().stretch();
  // Unseen, and takes every tap, so nothing under the advert is reached.
  root.addComponent<Image>("", Color{0, 0, 0, 0});
  root.setCoversParent(true);
  root.setKeepsCoveredReady(true);  // the dialog that asked for it shows whole when it closes
  AdvertOverlay& overlay = root.addComponent<AdvertOverlay>();

  Node& screen = root.createChild("Screen");
  screen.rectTransform().stretch();
  // The backdrop and the card's panel let taps through, leaving the root's unseen image to take
  // them.
  screen.addComponent<Image>("", kScreen).raycastTarget = false;

  Node& card = place(root, "Card", {0, 60}, kCardSize);
  Image& panel = card.addComponent<Image>("art/ui/panel.png");
  panel.border = {60, 60, 60, 64};
  panel.opaqueCentre = true;
  panel.raycastTarget = false;
  text(card, "Title", {0, 220}, {760, 150}, "Advert", 120, kInk);
  text(card, "Kind", {0, 90}, {760, 80}, std::move(kind), 54, kInk, false);
  overlay.lab_countdown = &text(card, "lab_countdown", {0, -60}, {760, 110}, "", 76, kInk);
  overlay.lab_note = &text(card, "lab_note", {0, -220}, {760, 120}, "", 38, kQuietInk, false);

  // Without this branch btn_close stays null, which is why open and showClose test it.
  if (closable) {
    // Top right, where adverts keep their close button.
    Node& close = place(root, "btn_close", {540 - 110, 960 - 130}, {144, 144});
    close.addComponent<Image>("art/ui/icon_close.png");
    // Capturing the overlay by reference holds because the button sits under the node that owns
    // the overlay. onClose is read at the tap, so it may be set after building.
    close.addComponent<Button>().onClick.add([&overlay] {
      if (overlay.onClose) overlay.onClose();
    });
    close.setActive(false);
    overlay.btn_close = &close;
  }
  root.setActive(false);
  return overlay;
}

AdvertOverlay::~AdvertOverlay() { gone(); }

void AdvertOverlay::gone() {
  // Both onDestroy and the destructor come here. The exchange empties onGone before calling it, so
  // the owner is told once, even if the callback leads back here.
  if (auto tell = std::exchange(onGone, nullptr)) tell();
  onClose = nullptr;
}

void AdvertOverlay::open(const std::string& countdown, const std::string& note) {
  setCountdown(countdown);
  lab_note->setText(note);
  // An earlier showing may have left the button visible; each advert starts without it until
  // showClose.
  if (btn_close) btn_close->setActive(false);
  node().setActive(true);
  // Moves the overlay behind no sibling, as nodes may have been added after it since it was built.
  node().setAsLastSibling();
}

void AdvertOverlay::setCountdown(const std::string& text) {
  // Leaves the label alone when the text is unchanged, so a caller may pass the countdown on each
  // frame.
  if (lab_countdown->text() != text) lab_countdown->setText(text);
}

void AdvertOverlay::showClose() {
  if (btn_close) btn_close->setActive(true);
}

void AdvertOverlay::close() { node().setActive(false); }

bool AdvertOverlay::opened() const { return node().activeSelf(); }

void AdvertOverlay::keepInFront() {
  Node* parent = node().parent();
  // Reorders only when the overlay is open and not already the last child, so repeated calls
  // change nothing once it is in front.
  if (opened() && parent && parent->child(parent->childCount() - 1) != &node()) node().setAsLastSibling();
}

}  // namespace mervalo
