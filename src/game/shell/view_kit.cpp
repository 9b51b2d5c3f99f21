/*
 * Builds UI nodes in layers: node makes a placed, sized child, image and label put one component
 * on such a child, and button puts a caption and its click components on an image. Each helper
 * returns a reference to what it made, so the caller can go on adjusting it.
 */
#include "game/shell/view_kit.h"

#include "engine/scene/button.h"
#include "engine/scene/image.h"
#include "engine/scene/label.h"
#include "engine/scene/node.h"
#include "game/shell/btn_effector.h"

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
  return l;
}

Button& button(Node& parent, std::string name, Vec2 pos, Vec2 size, std::string texture, std::string caption,
               float fontSize) {
  Image& img = image(parent, std::move(name), pos, size, std::move(texture));
  Node& n = img.node();
  // An empty caption makes no "Text" child at all, so code that looks the child up by name has to
  // allow for its absence.
  if (!caption.empty()) {
    // The caption is inset from the button and shifted by 6 in y: a 200 by 100 button gets a 176
    // by 80 text box.
    Label& text = label(n, "Text", {0, 6}, {size.x - 24, size.y - 20}, std::move(caption), fontSize);
    text.raycastTarget = false;
  }
  Button& button = n.addComponent<Button>();
  n.addComponent<BtnEffector>();
  return button;
}

}  // namespace mervalo::ui
