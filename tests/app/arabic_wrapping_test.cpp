// Arabic and Urdu paragraphs with a Latin phrase, a number and a link, through the game's shaper onto a
// label with its link, wrapped at several widths on the shipped fonts: every line draws in the order that
// FriBidi's own line-by-line reordering of the logical text gives, and the link keeps one box per line it
// covers. The table of the cases is docs/rtl-wrapping.md: MERVALO_WRITE_DOCS=1 writes it again, otherwise
// the test checks that it still says what the game draws. With MERVALO_SCREENSHOT_DIR set the drawn
// paragraphs are kept there to look at.
#include <fribidi.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/scene/image.h"
#include "engine/scene/label.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/services/log_sink.h"
#include "engine/text/utf8.h"
#include "game/text/link_markup.h"
#include "game/text/textlink.h"
#include "platform/files/file_resources.h"
#include "platform/picture/png_file.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/text/font_text_rasterizer.h"
#include "platform/text/reading_order_arabic_shaper.h"

namespace mervalo {
namespace {

constexpr const char* kTable = MERVALO_SOURCE_DIR "/docs/rtl-wrapping.md";

struct Paragraph {
  const char* name;
  const char* source;  // reading order, with the game's link markup
  ArabicShapeOptions options;
};

constexpr ArabicShapeOptions kNumbers{true, false, false};
constexpr ArabicShapeOptions kDefault{};
constexpr ArabicShapeOptions kUrduNumbers{true, false, true};
constexpr ArabicShapeOptions kUrdu{false, true, true};

const Paragraph kParagraphs[] = {
    {"AR1",
     "اقرأ <a href=https://mervalo.example/privacy><color=#F9F256>سياسة الخصوصية</color></a> قبل أن تلعب "
     "Mervalo Cash Mode واربح 1,250 قطعة ذهبية كل يوم",
     kNumbers},
    {"AR2",
     "يمكنك السحب عند الوصول إلى 500 بعد قبول <a href=https://mervalo.example/terms><color=#F9F256>Terms of "
     "Use</color></a> في وضع Daily Gold Rush الجديد",
     kDefault},
    {"UR1",
     "آپ <a href=https://mervalo.example/privacy><color=#F9F256>رازداری کی پالیسی</color></a> پڑھ کر Mervalo "
     "Cash Mode میں 1,250 سکے جیت سکتے ہیں",
     kUrduNumbers},
    {"UR2",
     "روزانہ 25 سطحیں کھیلیں اور <a href=https://mervalo.example/terms><color=#F9F256>Terms of "
     "Use</color></a> "
     "کے مطابق Daily Gold Rush میں انعام پائیں",
     kUrdu},
};
constexpr float kWidths[] = {260, 380, 520, 700, 1000};
constexpr float kFontSize = 40;

bool isIsolate(char32_t code) { return code == 0x2067 || code == 0x2069; }

// The label's shown text in reading order without the shaper's isolates, and where each of its bytes
// stands in it (in characters; -1 for the isolates).
struct Logical {
  std::vector<FriBidiChar> codes;
  std::map<int, int> indexOfByte;
};

Logical logicalOf(std::string_view shown) {
  Logical out;
  for (size_t i = 0; i < shown.size();) {
    const DecodedChar c = decodeUtf8(shown, i);
    if (!isIsolate(c.code)) {
      for (int b = 0; b < c.bytes; ++b)
        out.indexOfByte[static_cast<int>(i) + b] = static_cast<int>(out.codes.size());
      out.codes.push_back(c.code);
    }
    i += c.bytes;
  }
  return out;
}

// FriBidi on the logical text alone, as its documentation lays out a paragraph: levels and letter forms for
// the whole paragraph (read from the right), then fribidi_reorder_line on each line. Gives the drawn
// characters and, for each, the character of the logical text it shows.
struct Visual {
  std::u32string text;
  std::vector<int> from;
};

Visual fribidiLine(const Logical& logical, int first, int length) {
  const auto n = static_cast<FriBidiStrIndex>(logical.codes.size());
  std::vector<FriBidiCharType> types(n);
  std::vector<FriBidiBracketType> brackets(n);
  std::vector<FriBidiLevel> levels(n);
  std::vector<FriBidiJoiningType> joining(n);
  fribidi_get_bidi_types(logical.codes.data(), n, types.data());
  fribidi_get_bracket_types(logical.codes.data(), n, types.data(), brackets.data());
  FriBidiParType direction = FRIBIDI_PAR_RTL;
  EXPECT_NE(fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), n, &direction, levels.data()),
            0);
  std::vector<FriBidiChar> shaped = logical.codes;
  fribidi_get_joining_types(logical.codes.data(), n, joining.data());
  fribidi_join_arabic(types.data(), n, levels.data(), joining.data());
  const FriBidiFlags flags = FRIBIDI_FLAGS_DEFAULT | FRIBIDI_FLAGS_ARABIC;
  fribidi_shape(flags, levels.data(), n, joining.data(), shaped.data());
  std::vector<FriBidiStrIndex> map(n);
  for (FriBidiStrIndex k = 0; k < n; ++k) map[k] = k;
  EXPECT_NE(fribidi_reorder_line(flags, types.data(), length, first, direction, levels.data(), shaped.data(),
                                 map.data()),
            0);
  Visual out;
  for (int k = first; k < first + length; ++k) {
    if (shaped[k] == FRIBIDI_CHAR_FILL) continue;
    out.text += static_cast<char32_t>(shaped[k]);
    out.from.push_back(map[k]);
  }
  return out;
}

// Words of the logical text, numbered from 1 in reading order.
std::vector<int> wordNumbers(const Logical& logical) {
  std::vector<int> word(logical.codes.size(), 0);
  int count = 0;
  bool inWord = false;
  for (size_t k = 0; k < logical.codes.size(); ++k) {
    const bool blank = logical.codes[k] == U' ';
    if (!blank && !inWord) ++count;
    inWord = !blank;
    word[k] = blank ? 0 : count;
  }
  return word;
}

// A drawn line as the words it shows from left to right.
std::string wordOrder(const std::vector<int>& from, const std::vector<int>& word) {
  std::string out;
  int last = -1;
  for (int index : from) {
    const int w = word[static_cast<size_t>(index)];
    if (w == 0 || w == last) continue;
    out += (out.empty() ? "" : " ") + std::to_string(w);
    last = w;
  }
  return out;
}

class ArabicWrapping : public ::testing::Test {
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

  FileResources assets{MERVALO_SOURCE_DIR "/assets"};
  FontTextRasterizer fonts{MERVALO_SOURCE_DIR "/assets/fonts"};
  MemoryLog log;
  std::unique_ptr<SdlRenderer> renderer;
  Scene scene;
};

TEST_F(ArabicWrapping, EveryLineReadsInFribidisLineByLineOrder) {
  std::ostringstream legend, table;
  table << "| text | width | expected line order | drawn line order |\n|---|---|---|---|\n";
  int multiLine = 0;
  for (const Paragraph& p : kParagraphs) {
    SCOPED_TRACE(p.name);
    for (float width : kWidths) {
      SCOPED_TRACE(width);
      Node& node =
          scene.root().createChild(std::string(p.name) + "_" + std::to_string(static_cast<int>(width)));
      node.setSize({width, 1900});
      node.setLocalPosition({0, 0});
      TextStyle style;
      style.font = {"sans", kFontSize};
      style.h = HAlign::Right;
      Label& label = node.addComponent<Label>(readingOrderArabicShaper().shape(p.source, p.options), style);
      Textlink& link = node.addComponent<Textlink>(log);
      scene.update(0);
      const std::vector<HyperlinkInfo>& links = link.hyperlinks();
      ASSERT_EQ(links.size(), 1u);

      const std::string& shown = label.text();
      const MarkupText markup = parseLinkMarkup(readingOrderArabicShaper().shape(p.source, p.options));
      ASSERT_EQ(markup.shown, shown);
      const int linkStart = markup.links.at(0).byteStart, linkEnd = markup.links.at(0).byteEnd;
      // The isolate draws nothing, so the link's characters are counted as in the text before shaping.
      EXPECT_EQ(links[0].StartIndex, parseLinkMarkup(p.source).links.at(0).StartIndex);
      EXPECT_EQ(links[0].EndIndex, parseLinkMarkup(p.source).links.at(0).EndIndex);
      const Logical logical = logicalOf(shown);
      const std::vector<int> word = wordNumbers(logical);
      const TextLayout& layout = label.layout();
      if (layout.lines.size() > 1) ++multiLine;
      std::string expected, drawn;
      int linkLines = 0;
      for (const LaidLine& line : layout.lines) {
        // The logical characters the line was made from: the span the layout broke off.
        ASSERT_FALSE(line.source.empty()) << "the line was not ordered by the line order";
        int first = static_cast<int>(logical.codes.size()), last = -1;
        std::vector<int> from;
        bool holdsLink = false;
        for (size_t b = 0; b < line.text.size(); ++b) {
          const int byte = line.source[b];
          if (byte < 0 || logical.indexOfByte.count(byte) == 0) continue;
          const int index = logical.indexOfByte.at(byte);
          if (from.empty() || from.back() != index) from.push_back(index);
          first = std::min(first, index);
          last = std::max(last, index);
        }
        for (int byte : line.source) holdsLink = holdsLink || (byte >= linkStart && byte < linkEnd);
        linkLines += holdsLink;
        ASSERT_LE(first, last);
        const Visual want = fribidiLine(logical, first, last - first + 1);
        std::u32string got;
        for (size_t i = 0; i < line.text.size();) {
          const DecodedChar c = decodeUtf8(line.text, i);
          if (c.code != 0x202D) got += c.code;  // the override that keeps a line without letters as it stands
          i += c.bytes;
        }
        EXPECT_EQ(got, want.text) << "line from character " << first;
        expected += (expected.empty() ? "" : "<br>") + wordOrder(want.from, word);
        drawn += (drawn.empty() ? "" : "<br>") + wordOrder(from, word);
      }
      EXPECT_EQ(drawn, expected);
      EXPECT_EQ(static_cast<int>(links[0].BoxList.size()), linkLines) << "one box for each line of the link";
      table << "| " << p.name << " | " << width << " | " << expected << " | " << drawn << " |\n";
      if (width == kWidths[0]) {
        legend << "**" << p.name << "** (" << (p.options.keepVowelMarks ? "marks kept, " : "marks dropped, ")
               << (p.options.easternDigits ? (p.options.urdu ? "Urdu digits" : "Eastern digits")
                                           : "Western digits")
               << "): `" << p.source << "`\n\n";
        std::string words;
        int number = 0;
        std::string current;
        for (size_t k = 0; k <= logical.codes.size(); ++k) {
          if (k == logical.codes.size() || word[k] == 0) {
            if (!current.empty())
              words += (words.empty() ? "" : " · ") + std::to_string(++number) + " " + current;
            current.clear();
            continue;
          }
          appendUtf8(current, logical.codes[k]);
        }
        legend << "Words: " << words << "\n\n";
      }
      if (const char* keep = std::getenv("MERVALO_SCREENSHOT_DIR"); keep && *keep && width == kWidths[1]) {
        DrawList list;
        scene.buildDrawList(list);
        renderer->draw(list);
        std::filesystem::create_directories(keep);
        EXPECT_TRUE(writePng(
            renderer->readPixels(),
            (std::filesystem::path(keep) / ("rtl_wrapping_" + std::string(p.name) + ".png")).string()));
      }
      node.destroy();
      scene.update(0);
    }
  }
  EXPECT_GT(multiLine, 10) << "the widths must make the paragraphs wrap";

  const std::string doc =
      "# Right-to-left text that wraps\n\n"
      "Written by `tests/app/arabic_wrapping_test.cpp` (`MERVALO_WRITE_DOCS=1 test_app "
      "--gtest_filter='ArabicWrapping.*'`); the test fails when the game draws otherwise.\n\n"
      "Each paragraph goes through the game's Arabic shaper with the options named, onto a right-aligned "
      "label "
      "of the width given (font size 40) with its link. A line is written as the numbers of the words it "
      "shows, "
      "from left to right; `<br>` separates the lines, top first. *Expected* is FriBidi's own line-by-line "
      "reordering of the logical text (`fribidi_get_par_embedding_levels_ex` on the paragraph read from the "
      "right, then `fribidi_reorder_line` on each line the label broke); *drawn* is what the label draws. "
      "The "
      "test also compares them character for character, letter forms included, and checks that the link has "
      "one box on each line it covers.\n\n"
      "The same paragraphs (their links as plain words) on labels 380 wide, as the game drew them when the "
      "shaper put the whole text in drawing order before the label broke it, and as it draws them now: "
      "before, \"Mode\" stood above \"Mervalo Cash\" and \"of Use\" above \"Terms\".\n\n"
      "| before | after |\n|---|---|\n"
      "| ![Before: wrapped from the end of the shaped text](screenshots/rtl_wrapping_before.png) "
      "| ![After: broken in reading order, each line ordered](screenshots/rtl_wrapping_after.png) |\n\n" +
      legend.str() + table.str();
  if (const char* write = std::getenv("MERVALO_WRITE_DOCS"); write && *write == '1') {
    std::ofstream(kTable) << doc;
    return;
  }
  std::ifstream in(kTable);
  ASSERT_TRUE(in) << kTable;
  const std::string committed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(committed, doc) << "docs/rtl-wrapping.md is out of date: run with MERVALO_WRITE_DOCS=1";
}

// The link's words keep their colour when the label cuts an ordered line into pieces to colour them: yellow
// ink in each of the link's boxes (one on each of its two lines), none on the other words.
TEST_F(ArabicWrapping, TheLinkIsDrawnInItsColourOnEachOfItsLines) {
  const Paragraph& p = kParagraphs[0];
  Node& node = scene.root().createChild("Link");
  node.setSize({kWidths[0], 600});
  TextStyle style;
  style.font = {"sans", kFontSize};
  style.h = HAlign::Right;
  Label& label = node.addComponent<Label>(readingOrderArabicShaper().shape(p.source, p.options), style);
  Textlink& link = node.addComponent<Textlink>(log);
  scene.update(0);
  const std::vector<HyperlinkInfo>& links = link.hyperlinks();
  ASSERT_EQ(links.size(), 1u);
  ASSERT_EQ(links[0].BoxList.size(), 2u);
  DrawList list;
  scene.buildDrawList(list);
  renderer->draw(list);
  const PixelImage frame = renderer->readPixels();
  const auto yellow = [&](int x, int y) {
    const auto* px = &frame.rgba[(static_cast<size_t>(y) * static_cast<size_t>(frame.width) + x) * 4];
    return px[0] > 200 && px[1] > 190 && px[2] < 150;
  };
  const Rect origin = node.worldRect();
  const auto yellowIn = [&](const Rect& r) {
    int count = 0;
    for (int y = static_cast<int>(origin.y + r.y); y < static_cast<int>(origin.y + r.y + r.h); ++y)
      for (int x = static_cast<int>(origin.x + r.x); x < static_cast<int>(origin.x + r.x + r.w); ++x)
        count += yellow(x, y);
    return count;
  };
  for (const Rect& box : links[0].BoxList) {
    // The glyphs' boxes, above the underline that starts at the bottom of the ascent.
    const Rect letters{box.x, box.y, box.w, label.layout().lines.front().ascent};
    EXPECT_GT(yellowIn(letters), 100) << box.x << "," << box.y;
  }
  const MarkupText markup = parseLinkMarkup(readingOrderArabicShaper().shape(p.source, p.options));
  ASSERT_EQ(markup.links.size(), 1u);
  for (const LaidLine& line : label.layout().lines) {
    for (const LaidGlyph& g : line.glyphs) {
      if (g.cluster >= markup.links[0].byteStart && g.cluster < markup.links[0].byteEnd) continue;
      // The middle rows of the glyph's box: its top and bottom reach into the lines above and below.
      EXPECT_EQ(yellowIn(Rect{g.rect.x + 1, g.rect.y + g.rect.h * 0.3f, std::max(0.0f, g.rect.w - 2),
                              g.rect.h * 0.3f}),
                0)
          << "glyph of byte " << g.cluster;
    }
  }
}

}  // namespace
}  // namespace mervalo
