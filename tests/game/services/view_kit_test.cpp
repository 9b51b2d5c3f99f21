#include "game/services/view_kit.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/scene/label.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/text/fixed_text_rasterizer.h"

namespace mervalo {
namespace {

// The two kinds of label the screens build, in a box 210 × 120 at size 40 (each character advances half the
// size, a line is 1.2 times the size high): a line keeps one line and shrinks to 24 at the least; a
// paragraph wraps first and shrinks only what would still spill.
TEST(ViewKit, ALineShrinksWhereAParagraphWrapsAndBothStopAtTheFloor) {
  struct Case {
    const char* what;
    bool line;
    const char* text;
    float size;
    std::size_t lines;
    bool overflow;
  };
  const Case cases[] = {
      {"line that fits", true, "Level 300", 40, 1, false},
      {"line too wide", true, "Уровень 300", 38, 1, false},
      {"line too wide at the floor", true, "1,277,000,000,000,000", 24, 1, true},
      {"paragraph that fits", false, "Level 300", 40, 1, false},
      {"paragraph that wraps into the box", false, "Уровень 300", 40, 2, false},
      {"paragraph that spills wrapped", false, "Tap to continue now", 35, 2, false},
      {"paragraph too tall at the floor", false,
       "Tap anywhere on the screen to continue the game with the reward you won and more gold", 24, 6, true},
  };

  FixedTextRasterizer text;
  Scene scene{{nullptr, &text, nullptr}};
  for (const Case& c : cases) {
    Node& parent = scene.root().createChild("Screen");
    Label& label = c.line ? ui::line(parent, "Value", {0, 0}, {210, 120}, c.text, 40)
                          : ui::label(parent, "Value", {0, 0}, {210, 120}, c.text, 40);
    EXPECT_EQ(label.minFontSize(), 24) << c.what;
    EXPECT_EQ(label.fontSize(), c.size) << c.what;
    EXPECT_EQ(label.layout().lines.size(), c.lines) << c.what;
    EXPECT_EQ(label.overflows(), c.overflow) << c.what;
    parent.destroy();
    scene.update(0);
  }
}

}  // namespace
}  // namespace mervalo
