/*
 * Builds screen parts as node trees, each helper resting on the simpler ones: image and label add
 * a component to a plain node, line is a label that cannot wrap, and button, progressBar and
 * dialogFrame combine these. The references returned point at parts owned by the node tree, so
 * they last only as long as their nodes. Most parts are fixed once built; centreRow instead
 * rearranges two existing nodes and must run again when the text changes.
 */
#include "game/services/view_kit.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/button.h"
#include "engine/scene/image.h"
#include "engine/scene/label.h"
#include "engine/scene/node.h"
#include "game/services/btn_effector.h"

namespace mervalo::ui {

Node& node(Node& parent, std::string name, Vec2 pos, Vec2 size) {
  Node& n = parent.createChild(std::move(name));
  n.setSize(size);
  n.setLocalPosition(pos);
  return n;
}

Node& fill(Node& parent, std::string name) {
  Node& n = parent.createChild(std::move(name));
  n.rectTransform().stretch();
  return n;
}

Image& image(Node& parent, std::string name, Vec2 pos, Vec2 size, std::string texture, Color color) {
  return node(parent, std::move(name), pos, size).addComponent<Image>(std::move(texture), color);
}

Label& label(Node& parent, std::string name, Vec2 pos, Vec2 size, std::string text, float fontSize,
             Color color, HAlign align, bool bold) {
  TextStyle style;
  style.font = {bold ? "sans-bold" : "sans", fontSize};
  style.h = align;
  style.v = VAlign::Middle;
  Label& l = node(parent, std::move(name), pos, size).addComponent<Label>(std::move(text), style);
  l.color = color;
  // Rounded to a whole size: 56 * 0.6 = 33.6 gives a floor of 34.
  l.setMinFontSize(std::round(fontSize * kShrinkFloor));
  return l;
}

Label& line(Node& parent, std::string name, Vec2 pos, Vec2 size, std::string text, float fontSize,
            Color color, HAlign align, bool bold) {
  Label& l = label(parent, std::move(name), pos, size, std::move(text), fontSize, color, align, bold);
  TextStyle style = l.style();
  style.wrap = false;
  l.setStyle(style);
  return l;
}

Button& button(Node& parent, std::string name, Vec2 pos, Vec2 size, std::string texture, std::string caption,
               float fontSize) {
  Image& img = image(parent, std::move(name), pos, size, std::move(texture));
  Node& n = img.node();
  if (!caption.empty()) {
    Label& text = line(n, "Text", {0, 6}, {size.x - 24, size.y - 20}, std::move(caption), fontSize);
    // The caption lies over the button's image; left as a tap target it would come between the
    // finger and the button's own node.
    text.raycastTarget = false;
  }
  Button& button = n.addComponent<Button>();
  n.addComponent<BtnEffector>();
  return button;
}

Node& progressBar(Node& parent, std::string name, Vec2 pos, Vec2 trackSize, std::string fillName,
                  float fillHeight, float inset) {
  constexpr SliceBorder kBarSlice{19, 0, 19, 0};  // the bar's round ends keep their shape
  Image& track = image(parent, std::move(name), pos, trackSize, "art/ui/progress_track.png");
  track.border = kBarSlice;
  track.raycastTarget = false;
  Node& fill = track.node().createChild(std::move(fillName));
  RectTransform& r = fill.rectTransform();
  // Both anchors and the pivot sit at the middle of the left edge, so sizeDelta.x is the fill's
  // real width and a larger value extends it to the right only. It starts at 0, an empty bar. With
  // a 400-wide track and an inset of 4, a full bar with equal margins is 392 wide.
  r.anchorMin = r.anchorMax = {0, 0.5f};
  r.pivot = {0, 0.5f};
  r.anchoredPosition = {inset, 0};
  r.sizeDelta = {0, fillHeight};
  Image& fillImage = fill.addComponent<Image>("art/ui/progress_fill.png");
  fillImage.border = kBarSlice;
  fillImage.raycastTarget = false;
  return fill;
}

void centreRow(Node& icon, Label& label, float gap, float centreX) {
  float textWidth = 0;
  // The widest laid-out line counts, not the label's box, which is usually wider than its text. An
  // empty label counts as 0.
  for (const LaidLine& line : label.layout().lines) textWidth = std::max(textWidth, line.width);
  const float iconWidth = icon.size().x * icon.localScale().x;
  const float left = centreX - (iconWidth + gap + textWidth) / 2;
  icon.setLocalPosition({left + iconWidth / 2, icon.localPosition().y});
  Node& text = label.node();
  // The text starts at its box's left edge, so the box's centre goes half a box further right.
  // Icon 60, gap 10, text 130 in a 300-wide box, centred on 0: left is -100, the icon goes to -70,
  // the text starts at -30 and its box centres on 120.
  text.setLocalPosition({left + iconWidth + gap + text.size().x / 2, text.localPosition().y});
}

Node& dialogFrame(Node& host, std::string name, Vec2 pos, Vec2 size, std::string title, float titleSize) {
  Node& dialog = node(host, std::move(name), pos, size);
  // The panel stays a tap target, so a tap on it does not reach the mask behind and close the
  // dialog.
  Image& panel = image(dialog, "Panel", {0, 0}, size, "art/ui/panel.png");
  panel.border = {60, 60, 60, 64};
  panel.opaqueCentre = true;
  // The ribbon straddles the top edge: on an 800-high dialog its centre is at 380 and it spans 315
  // to 445, 45 units above the panel.
  Image& ribbon = image(dialog, "Ribbon", {0, size.y / 2 - 20}, {640, 130}, "art/ui/ribbon.png");
  ribbon.raycastTarget = false;
  line(ribbon.node(), "Text", {0, 10}, {560, 90}, std::move(title), titleSize);
  dialog.setActive(false);
  return dialog;
}

}  // namespace mervalo::ui
