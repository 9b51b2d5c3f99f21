// Underlines (or strikes through) a whole label by laying over it a second label of repeated "_" (or "-")
// in the same font, alignment and colour, as many as fit the label's text width.
#pragma once

#include <functional>
#include <string>

#include "engine/core/event.h"
#include "engine/scene/component.h"

namespace mervalo {

class Label;

enum class UnderLineType { Bottom = 0, Center = 1 };

class UnderLineText : public Component {
 public:
  explicit UnderLineText(UnderLineType type = UnderLineType::Bottom) { setUnderLineType(type); }

  Label* text = nullptr;
  Label* linkText = nullptr;  // the overlay, made on first use
  bool autoLink = true;
  std::string underLineText = "_";

  UnderLineType underLineType() const { return underLineType_; }
  void setUnderLineType(UnderLineType type);

  // Screens call this after setting the label's text (a new language), so the line follows it.
  void showUnderLine();
  // Builds or refreshes the overlay over `label`; `onClick`, when given, becomes the label's one click
  // action (a second call replaces it rather than adding another).
  void createLink(Label* label, std::function<void()> onClick);

 private:
  UnderLineType underLineType_ = UnderLineType::Bottom;
  Label* clickLabel_ = nullptr;
  Event<>::ListenerId clickId_ = 0;
};

// How many repeats of a character `unit` wide underline a text `width` wide: one more than the nearest
// count (halves to even); none when either width is not positive.
int underLineCount(float width, float unit);

}  // namespace mervalo
