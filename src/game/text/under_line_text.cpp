#include "game/text/under_line_text.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/button.h"
#include "engine/scene/label.h"
#include "engine/scene/node.h"

namespace mervalo {

void UnderLineText::setUnderLineType(UnderLineType type) {
  underLineType_ = type;
  underLineText = type == UnderLineType::Center ? "-" : "_";
}

int underLineCount(float width, float unit) {
  if (!(width > 0) || !(unit > 0)) return 0;
  // One more than the nearest count, so the line reaches a little past the text rather than stopping short.
  return static_cast<int>(std::nearbyint(width / unit)) + 1;
}

void UnderLineText::showUnderLine() {
  if (autoLink) createLink(text, {});
}

void UnderLineText::createLink(Label* label, std::function<void()> onClick) {
  if (!label || !label->hasNode()) return;
  Node& owner = label->node();
  if (!linkText || !linkText->hasNode()) {
    Node& overlay = owner.createChild("Underline");
    linkText = &overlay.addComponent<Label>();
  }
  Node& overlay = linkText->node();
  if (overlay.parent() != &owner) overlay.setParent(&owner);
  overlay.setLocalScale(1);
  overlay.rectTransform().stretch();
  // One line, so a long run of underscores never wraps under a narrow label.
  TextStyle style = label->style();
  style.wrap = false;
  linkText->setStyle(style);
  linkText->color = label->color;
  linkText->raycastTarget = false;

  // Both widths on one line, as a wrapped label would otherwise measure its box rather than its text.
  linkText->setText(label->text());
  const float width = linkText->layout().size.x;
  linkText->setText(underLineText);
  const int count = underLineCount(width, linkText->layout().size.x);
  std::string line;
  for (int i = 0; i < count; ++i) line += underLineText;
  linkText->setText(line);
  // The run of characters reaches past the text by half of one on each side; what shows stops where the
  // letters do, so the line neither starts before the first nor runs on after the last.
  linkText->drawnColumns.reset();
  const TextLayout& letters = label->layout();
  float left = 0, right = 0;
  for (const LaidLine& l : letters.lines) {
    // A rasterizer that reports no columns of ink leaves the line's own box.
    const bool inked = l.inkRight > l.inkLeft;
    const float from = l.origin.x + (inked ? l.inkLeft : 0), to = l.origin.x + (inked ? l.inkRight : l.width);
    left = right > left ? std::min(left, from) : from;
    right = std::max(right, to);
  }
  if (right > left) linkText->drawnColumns = Label::Columns{left, right};

  if (onClick) {
    Button* button = owner.getComponent<Button>();
    if (!button) button = &owner.addComponent<Button>();
    if (clickLabel_ == label && clickId_) button->onClick.remove(clickId_);
    clickId_ = button->onClick.add(std::move(onClick));
    clickLabel_ = label;
    label->raycastTarget = true;
  }
}

}  // namespace mervalo
