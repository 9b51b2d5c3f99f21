/*
 * Checks that an underline is drawn as a second label of repeated "_" or "-" laid over the first.
 * The fixture gives the scene a stub rasterizer with fixed advances, so expected counts and widths
 * can be worked out by hand. Most tests build a label with makeLabel, add the component to its
 * node, point it at the label and call showUnderLine, then read the overlay back through linkText.
 * The click test goes through createLink instead, which takes the label as an argument.
 */
#include "game/text/under_line_text.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/scene/button.h"
#include "engine/scene/label.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/text/text_rasterizer.h"

namespace mervalo {
namespace {

// "_" and "-" are 10 wide, every other character 1, so a text of n letters is n/10 underscores wide.
class TenthRasterizer final : public TextRasterizer {
 public:
  ShapedLine shape(std::string_view utf8, const FontSpec& font) override {
    ShapedLine line;
    for (int i = 0; i < static_cast<int>(utf8.size()); ++i) {
      const float advance = utf8[i] == '_' || utf8[i] == '-' ? 10.0f : 1.0f;
      // The glyph is stored before the width grows, so it gets its own left edge: the glyphs of
      // "a_a" start at 0, 1 and 11.
      line.glyphs.push_back({i, line.width, advance});
      line.width += advance;
    }
    line.ascent = font.size * 0.8f;
    line.descent = font.size * 0.2f;
    return line;
  }
  float lineHeight(const FontSpec& font) override { return font.size * 1.2f; }
  PixelImage render(std::string_view, const FontSpec&) override { return {}; }
};

class UnderLineTextTest : public ::testing::Test {
 protected:
  Label& makeLabel(std::string text) {
    Node& n = scene.root().createChild("btn_privacy");
    n.setSize({60, 30});  // narrower than the texts: widths are measured on one line
    TextStyle style;
    style.font = {"sans", 20};
    style.h = HAlign::Center;
    Label& label = n.addComponent<Label>(std::move(text), style);
    label.color = {0.2f, 0.4f, 0.6f, 1};
    return label;
  }
  int overlays(const Node& n) const {
    int count = 0;
    for (const auto& child : n.children()) count += child->name() == "Underline" ? 1 : 0;
    return count;
  }

  // Declared before the scene, which is given a pointer to it, so it is destroyed after the scene.
  TenthRasterizer text;
  Scene scene{{nullptr, &text, nullptr}};
};

TEST(UnderLineCount, OneMoreThanTheNearestCountHalvesToEven) {
  struct Case {
    float width, unit;
    int count;
  };
  // Exact halves go to the even count before one is added: 105/10 is 10.5, gives 10, then 11,
  // while 115/10 is 11.5, gives 12, then 13. A zero or negative width and a zero unit give 0,
  // without the extra one.
  const Case cases[] = {{104, 10, 11}, {105, 10, 11}, {106, 10, 12}, {115, 10, 13}, {125, 10, 13},
                        {4, 10, 1},    {6, 10, 2},    {0, 10, 0},    {100, 0, 0},   {-5, 10, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "/" << c.unit);
    EXPECT_EQ(underLineCount(c.width, c.unit), c.count);
  }
}

TEST_F(UnderLineTextTest, OverlayRepeatsTheCharacterToTheLabelsWidth) {
  struct Case {
    int letters;
    UnderLineType type;
    std::string overlay;
  };
  const Case cases[] = {
      {104, UnderLineType::Bottom, std::string(11, '_')},
      {105, UnderLineType::Bottom, std::string(11, '_')},
      {115, UnderLineType::Bottom, std::string(13, '_')},
      {106, UnderLineType::Center, std::string(12, '-')},
      {0, UnderLineType::Bottom, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.letters);
    Label& label = makeLabel(std::string(c.letters, 'a'));
    UnderLineText& line = label.node().addComponent<UnderLineText>(c.type);
    line.text = &label;
    line.showUnderLine();
    // An empty label still gets an overlay, with empty text, so linkText is not null even for 0
    // letters.
    ASSERT_NE(line.linkText, nullptr);
    EXPECT_EQ(line.linkText->text(), c.overlay);
    // label and line are not used past this point; the node goes before the next case makes
    // another of the same name.
    label.node().destroy();
    scene.update(0);
  }
}

TEST_F(UnderLineTextTest, OverlayLiesOverTheLabelInItsFontAlignmentAndColour) {
  Label& label = makeLabel(std::string(100, 'a'));
  label.node().setSize({200, 30});
  // With a position other than zero, an overlay that repeated the label's offset on top of its
  // parent's would miss the label's rectangle.
  label.node().setLocalPosition({30, -40});
  UnderLineText& line = label.node().addComponent<UnderLineText>();
  line.text = &label;
  line.showUnderLine();
  ASSERT_NE(line.linkText, nullptr);
  const Node& overlay = line.linkText->node();
  EXPECT_EQ(overlay.name(), "Underline");
  EXPECT_EQ(overlay.parent(), &label.node());
  EXPECT_EQ(overlay.worldRect(), label.node().worldRect());
  EXPECT_EQ(line.linkText->style().font, label.style().font);
  EXPECT_EQ(line.linkText->style().h, label.style().h);
  EXPECT_EQ(line.linkText->style().v, label.style().v);
  EXPECT_FALSE(line.linkText->style().wrap);
  EXPECT_EQ(line.linkText->color, label.color);
  EXPECT_FALSE(line.linkText->raycastTarget);
  // One line, centred like the label's, one character longer, on the same line box.
  ASSERT_EQ(line.linkText->layout().lines.size(), 1u);
  // The 11 underscores are 110 wide, so the unit is 10, against 100 for the label. Centred, the
  // extra 10 is split between both ends and the overlay starts 5 further left.
  const float unit =
      line.linkText->layout().lines[0].width / static_cast<float>(line.linkText->text().size());
  EXPECT_FLOAT_EQ(line.linkText->layout().lines[0].width, label.layout().lines[0].width + unit);
  EXPECT_FLOAT_EQ(line.linkText->layout().lines[0].origin.x, label.layout().lines[0].origin.x - unit / 2);
  EXPECT_FLOAT_EQ(line.linkText->layout().lines[0].origin.y, label.layout().lines[0].origin.y);
}

TEST_F(UnderLineTextTest, ShowingAgainReusesTheOverlayAndFollowsTheNewText) {
  Label& label = makeLabel(std::string(100, 'a'));
  UnderLineText& line = label.node().addComponent<UnderLineText>();
  line.text = &label;
  line.showUnderLine();
  Label* first = line.linkText;
  label.setText(std::string(50, 'a'));
  line.showUnderLine();
  EXPECT_EQ(line.linkText, first);
  EXPECT_EQ(line.linkText->text(), std::string(6, '_'));
  EXPECT_EQ(overlays(label.node()), 1);
}

TEST_F(UnderLineTextTest, AutoLinkOffLeavesTheLabelAlone) {
  Label& label = makeLabel("abc");
  UnderLineText& line = label.node().addComponent<UnderLineText>();
  line.text = &label;
  line.autoLink = false;
  line.showUnderLine();
  EXPECT_EQ(line.linkText, nullptr);
  EXPECT_EQ(overlays(label.node()), 0);
  line.createLink(nullptr, {});
  EXPECT_EQ(line.linkText, nullptr);
}

TEST_F(UnderLineTextTest, TheClickActionIsRegisteredOnceOnTheLabel) {
  Label& label = makeLabel(std::string(20, 'a'));
  UnderLineText& line = label.node().addComponent<UnderLineText>();
  int clicks = 0;
  // Both actions raise the same counter, so a second registration would show as 2 clicks. The test
  // adds no Button itself, so the one found below comes from createLink.
  line.createLink(&label, [&clicks] { ++clicks; });
  line.createLink(&label, [&clicks] { ++clicks; });  // a screen refreshing its texts
  ASSERT_NE(label.node().getComponent<Button>(), nullptr);
  const Vec2 centre = label.node().worldRect().center();
  scene.pointerDown(centre);
  scene.pointerUp(centre);
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace mervalo
