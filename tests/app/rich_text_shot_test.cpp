// Links and underlines drawn with the shipped fonts by the headless renderer: the lines sit under the
// letters they belong to. With MERVALO_SCREENSHOT_DIR set the picture is kept there to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/image.h"
#include "engine/scene/label.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/services/log_sink.h"
#include "game/text/textlink.h"
#include "game/text/under_line_text.h"
#include "platform/files/file_resources.h"
#include "platform/picture/png_file.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/text/font_text_rasterizer.h"

namespace mervalo {
namespace {

struct Px {
  int r, g, b;
};

class RichTextShot : public ::testing::Test {
 protected:
  void SetUp() override {
    renderer = SdlRenderer::createHeadless(assets, log);
    ASSERT_NE(renderer, nullptr);
    scene.setServices({renderer.get(), &fonts, nullptr});
    Node& back = scene.root().createChild("Back");
    back.rectTransform().stretch();
    back.addComponent<Image>(std::string{}, Color{0.15f, 0.2f, 0.35f, 1});
  }
  void TearDown() override { scene.root().createChild("end").destroy(); }

  Label& label(const std::string& name, Vec2 pos, Vec2 size, std::string text, HAlign align) {
    Node& n = scene.root().createChild(name);
    n.setSize(size);
    n.setLocalPosition(pos);
    TextStyle style;
    style.font = {"sans", 52};
    style.h = align;
    return n.addComponent<Label>(std::move(text), style);
  }
  PixelImage draw(const std::string& file) {
    scene.update(0);
    DrawList list;
    scene.buildDrawList(list);
    renderer->draw(list);
    PixelImage frame = renderer->readPixels();
    const char* keep = std::getenv("MERVALO_SCREENSHOT_DIR");
    if (keep && *keep) {
      std::filesystem::create_directories(keep);
      EXPECT_TRUE(writePng(frame, (std::filesystem::path(keep) / file).string()));
    }
    return frame;
  }
  static Px at(const PixelImage& image, int x, int y) {
    const auto* p = &image.rgba[(static_cast<size_t>(y) * static_cast<size_t>(image.width) + x) * 4];
    return {p[0], p[1], p[2]};
  }
  static bool yellow(Px c) { return c.r > 200 && c.g > 190 && c.b < 150; }
  static bool light(Px c) { return c.r > 140 && c.g > 140; }  // white or yellow ink
  // Share of the columns [x0, x1) with a light pixel in rows [y0, y1).
  static float inkedColumns(const PixelImage& image, int x0, int x1, int y0, int y1) {
    int inked = 0;
    for (int x = x0; x < x1; ++x) {
      for (int y = y0; y < y1; ++y) {
        if (light(at(image, x, y))) {
          ++inked;
          break;
        }
      }
    }
    return x1 > x0 ? static_cast<float>(inked) / static_cast<float>(x1 - x0) : 0;
  }

  FileResources assets{MERVALO_SOURCE_DIR "/assets"};
  FontTextRasterizer fonts{MERVALO_SOURCE_DIR "/assets/fonts"};
  MemoryLog log;
  std::unique_ptr<SdlRenderer> renderer;
  Scene scene;
};

TEST_F(RichTextShot, LinkUnderlinesRunUnderTheirLettersOnEveryLine) {
  Label& consent = label("Consent", {0, 500}, {520, 300},
                         "Agree the <a href=https://p.example><color=#F9F256>Privacy Policy</color></a> & "
                         "<a href=https://t.example><color=#F9F256>Terms of Use</color></a>",
                         HAlign::Left);
  Textlink& link = consent.node().addComponent<Textlink>(log);
  const PixelImage frame = draw("rich_text_links.png");
  const Rect origin = consent.node().worldRect();
  const auto& links = link.hyperlinks();
  ASSERT_EQ(links.size(), 2u);
  EXPECT_EQ(links[0].BoxList.size(), 2u);  // "Privacy" ends the first line, "Policy" starts the second
  ASSERT_EQ(link.underlines().size(), links[0].BoxList.size() + links[1].BoxList.size());
  for (const Node* line : link.underlines()) {
    const Rect r = line->worldRect();
    SCOPED_TRACE(testing::Message() << r.x << "," << r.y << " " << r.w << "x" << r.h);
    const int y = static_cast<int>(r.y + r.h / 2);
    for (float x = r.x + 2; x < r.x + r.w - 2; x += 7) EXPECT_TRUE(yellow(at(frame, static_cast<int>(x), y)));
    // Its letters are drawn in the colour of their tag.
    int yellowInk = 0;
    for (int yy = static_cast<int>(r.y) - 30; yy < static_cast<int>(r.y) - 2; ++yy)
      for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.w); ++x)
        yellowInk += yellow(at(frame, x, yy));
    EXPECT_GT(yellowInk, 50);
    // Letters stand on it: ink just above, across most of the line.
    EXPECT_GT(inkedColumns(frame, static_cast<int>(r.x), static_cast<int>(r.x + r.w),
                           static_cast<int>(r.y) - 30, static_cast<int>(r.y) - 2),
              0.5f);
  }
  // Nothing yellow in or under the plain words "Agree the".
  const int baselineBand = static_cast<int>(link.underlines()[0]->worldRect().y + 1);
  for (int x = static_cast<int>(origin.x); x < static_cast<int>(origin.x + links[0].BoxList[0].x) - 4; ++x)
    for (int y = static_cast<int>(origin.y + links[0].BoxList[0].y); y <= baselineBand; ++y)
      EXPECT_FALSE(yellow(at(frame, x, y))) << x << "," << y;
}

TEST_F(RichTextShot, UnderLineTextUnderlinesAndStrikesThroughTheWholeText) {
  Label& plain = label("Plain", {0, 200}, {700, 90}, "Privacy Policy", HAlign::Center);
  Label& under = label("Under", {0, 0}, {700, 90}, "Privacy Policy", HAlign::Center);
  Label& strike = label("Strike", {0, -200}, {700, 90}, "Privacy Policy", HAlign::Center);
  UnderLineText& bottom = under.node().addComponent<UnderLineText>(UnderLineType::Bottom);
  bottom.text = &under;
  bottom.showUnderLine();
  UnderLineText& centre = strike.node().addComponent<UnderLineText>(UnderLineType::Center);
  centre.text = &strike;
  centre.showUnderLine();
  const PixelImage frame = draw("rich_text_underline.png");

  const LaidLine& line = plain.layout().lines.at(0);
  const auto rows = [&](const Label& l, float from, float to) {
    const Rect r = l.node().worldRect();
    const float base = r.y + line.origin.y + line.ascent;
    return std::pair{static_cast<int>(base + from), static_cast<int>(base + to)};
  };
  const auto columns = [&](const Label& l) {
    const Rect r = l.node().worldRect();
    return std::pair{static_cast<int>(r.x + line.origin.x + 6),
                     static_cast<int>(r.x + line.origin.x + line.width - 6)};
  };
  // Just under the baseline: only "y" reaches there in plain text; the underline fills it.
  const auto [x0, x1] = columns(plain);
  const auto [b0, b1] = rows(plain, 2, 14);
  EXPECT_LT(inkedColumns(frame, x0, x1, b0, b1), 0.4f);
  const auto [u0, u1] = rows(under, 2, 14);
  EXPECT_GT(inkedColumns(frame, columns(under).first, columns(under).second, u0, u1), 0.9f);
  // Through the small letters (a run of dashes, so with gaps): some rows there far more inked than plain.
  float best = 0, bestStrike = 0;
  for (int d = static_cast<int>(-line.ascent * 0.5f); d < -4; d += 2) {
    const auto [p0, p1] = rows(plain, static_cast<float>(d), static_cast<float>(d + 2));
    const auto [q0, q1] = rows(strike, static_cast<float>(d), static_cast<float>(d + 2));
    const float struck = inkedColumns(frame, columns(strike).first, columns(strike).second, q0, q1);
    if (struck - inkedColumns(frame, x0, x1, p0, p1) > best)
      best = struck - inkedColumns(frame, x0, x1, p0, p1), bestStrike = struck;
  }
  EXPECT_GT(best, 0.3f);
  EXPECT_GT(bestStrike, 0.7f);
  // And nothing of the dashes under the baseline.
  const auto [v0, v1] = rows(strike, 2, 14);
  EXPECT_LT(inkedColumns(frame, columns(strike).first, columns(strike).second, v0, v1), 0.4f);
}

// The whole-label underline begins under the first letter and ends under the last: its run of underscores
// is longer than the text, and what reaches past the letters is not drawn.
TEST_F(RichTextShot, AWholeLabelUnderlineStaysUnderItsLetters) {
  struct Case {
    const char* text;
    HAlign align;
  };
  const Case cases[] = {{"No", HAlign::Center},
                        {"No", HAlign::Left},
                        {"Privacy Policy", HAlign::Right},
                        {"Wo", HAlign::Center},
                        {"YES", HAlign::Center}};
  std::vector<Label*> plain, under;
  float y = 700;
  for (const Case& c : cases) {
    plain.push_back(&label(std::string("Plain") + c.text, {0, y}, {700, 90}, c.text, c.align));
    under.push_back(&label(std::string("Under") + c.text, {0, y - 110}, {700, 90}, c.text, c.align));
    UnderLineText& line = under.back()->node().addComponent<UnderLineText>();
    line.text = under.back();
    line.showUnderLine();
    y -= 260;
  }
  const PixelImage frame = draw("rich_text_underline_span.png");
  for (std::size_t k = 0; k < std::size(cases); ++k) {
    SCOPED_TRACE(cases[k].text);
    const LaidLine& line = plain[k]->layout().lines.at(0);
    const Rect p = plain[k]->node().worldRect(), u = under[k]->node().worldRect();
    const int base = static_cast<int>(line.origin.y + line.ascent);
    // The letters' columns, from the plain label; the line's, under the baseline of the underlined one where
    // the plain one has no ink there.
    int letterLeft = frame.width, letterRight = -1, lineLeft = frame.width, lineRight = -1;
    for (int x = static_cast<int>(p.x); x < static_cast<int>(p.x + p.w); ++x) {
      bool letter = false, ruled = false;
      for (int dy = 0; dy < static_cast<int>(p.h); ++dy)
        letter = letter || light(at(frame, x, static_cast<int>(p.y) + dy));
      for (int dy = base + 2; dy < base + 14; ++dy)
        ruled = ruled || (light(at(frame, x, static_cast<int>(u.y) + dy)) &&
                          !light(at(frame, x, static_cast<int>(p.y) + dy)));
      if (letter) letterLeft = std::min(letterLeft, x), letterRight = std::max(letterRight, x);
      if (ruled) lineLeft = std::min(lineLeft, x), lineRight = std::max(lineRight, x);
    }
    ASSERT_GE(letterRight, 0);
    ASSERT_GE(lineRight, 0) << "no underline drawn";
    EXPECT_GE(lineLeft, letterLeft - 1) << "the line starts before the first letter";
    EXPECT_LE(lineRight, letterRight + 1) << "the line runs on after the last letter";
    EXPECT_LE(lineLeft, letterLeft + 2);
    EXPECT_GE(lineRight, letterRight - 2);
  }
}

}  // namespace
}  // namespace mervalo
