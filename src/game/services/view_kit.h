// Small builders for screen layouts written in code. Positions are local (offset of the node's centre from
// its parent's centre, y up) in canvas units.
#pragma once

#include <string>

#include "engine/core/geometry.h"
#include "engine/text/text_layout.h"

namespace mervalo {

class Button;
class Image;
class Label;
class Node;

namespace ui {

// The game's palette.
inline constexpr Color kInk{0.23f, 0.17f, 0.33f, 1};  // dark text on light panels
inline constexpr Color kWhite{1, 1, 1, 1};
inline constexpr Color kGold{1.0f, 0.84f, 0.30f, 1};
// The dimming under a modal: a solid colour, so a full-screen mask costs no picture.
inline constexpr Color kMask{20 / 255.0f, 15 / 255.0f, 40 / 255.0f, 0.62f};
inline constexpr Color kAmber{0.80f, 0.45f, 0.02f, 1};  // amounts on light panels, where gold would fade

Node& node(Node& parent, std::string name, Vec2 pos, Vec2 size);
// A node filling its parent.
Node& fill(Node& parent, std::string name);
Image& image(Node& parent, std::string name, Vec2 pos, Vec2 size, std::string texture, Color color = {});
// How small a label's text may shrink, as a share of its size, rather than leave its box.
inline constexpr float kShrinkFloor = 0.6f;
// A paragraph: wraps at its box's width, and shrinks (down to kShrinkFloor) only when its lines would still
// spill out of the box.
Label& label(Node& parent, std::string name, Vec2 pos, Vec2 size, std::string text, float fontSize,
             Color color = kWhite, HAlign align = HAlign::Center, bool bold = true);
// One line whose content varies (a count, an amount, a level, a caption, a title): it never wraps, and
// shrinks (down to kShrinkFloor) where it would be wider than its box.
Label& line(Node& parent, std::string name, Vec2 pos, Vec2 size, std::string text, float fontSize,
            Color color = kWhite, HAlign align = HAlign::Center, bool bold = true);
// An image button with press feedback; `caption` (may be empty) becomes a child line named "Text".
Button& button(Node& parent, std::string name, Vec2 pos, Vec2 size, std::string texture,
               std::string caption = {}, float fontSize = 56);

// A progress track with its fill, which grows to the right from the track's left end; returns the fill.
Node& progressBar(Node& parent, std::string name, Vec2 pos, Vec2 trackSize, std::string fillName,
                  float fillHeight, float inset = 0);
// Sets `icon` and `label` side by side, `gap` apart, the pair centred on x = `centreX` of their parent;
// the label must be left-aligned. Called after the label's text changes, since the pair's width follows it.
void centreRow(Node& icon, Label& label, float gap, float centreX = 0);
// A dialog's panel with its title ribbon, hidden until the dialog opens; returns the dialog's node.
Node& dialogFrame(Node& host, std::string name, Vec2 pos, Vec2 size, std::string title, float titleSize);

}  // namespace ui
}  // namespace mervalo
