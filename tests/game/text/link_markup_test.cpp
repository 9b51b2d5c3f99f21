/*
 * Checks how link and colour tags are taken out of a text and turned into ranges over what is
 * shown, and how such a range becomes tap boxes. parseLinkMarkup returns the shown text, its links
 * and its colour runs; linkBoxes then takes the laid-out lines with a byte range. Links carry two
 * kinds of position: indexes that skip blanks and byte offsets into the shown text, which must not
 * be mixed.
 */
#include "game/text/link_markup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mervalo {
namespace {

// An expected link. The indexes count shown characters without blanks or line breaks, in UTF-16
// units, and end is one past the last. In "Agree the Privacy Policy" the eight letters before the
// link give start 8, and its 13 letters give end 21.
struct Link {
  std::string name;
  int start, end;
};

// Source is the text with its tags and shown is what remains. Tags that do not pair up stay in
// shown and also count in the indexes: "<a href=u1>one" is 13 characters without its blank, so the
// link after it starts at 13.
struct MarkupCase {
  const char* what;
  std::string source;
  std::string shown;
  std::vector<Link> links;
};

TEST(LinkMarkup, ShownTextAndIndexesTable) {
  const MarkupCase cases[] = {
      {"two links with colour inside",
       "Agree the <a href=https://p.example><color=#F9F256>Privacy Policy</color></a> & "
       "<a href=https://t.example><color=#F9F256>Terms of Use</color></a>",
       "Agree the Privacy Policy & Terms of Use",
       {{"https://p.example", 8, 21}, {"https://t.example", 22, 32}}},
      {"no markup", "Just text", "Just text", {}},
      {"blanks and line breaks before and inside are not counted",
       "Hi\n there <a href=u>a b\r\nc</a>",
       "Hi\n there a b\r\nc",
       {{"u", 7, 10}}},
      {"colour outside a link does not shift it",
       "<color=#FF0000>red</color> <a href=u>go</a>",
       "red go",
       {{"u", 3, 5}}},
      {"text beside the colour tag inside a link counts",
       "<a href=u>Read <color=#F9F256>this</color></a>",
       "Read this",
       {{"u", 0, 8}}},
      {"characters beyond the basic plane count two",
       "\xC3\xA9 <a href=u>\xC3\xBC\xF0\x9F\x98\x80</a>",
       "\xC3\xA9 \xC3\xBC\xF0\x9F\x98\x80",
       {{"u", 1, 4}}},
      {"an opening without its closing shows as written", "<a href=u>open", "<a href=u>open", {}},
      {"a closing without its opening shows as written", "a</a>b", "a</a>b", {}},
      {"an empty target is not a link", "<a href=>x</a>", "<a href=>x</a>", {}},
      {"a target with a blank is not a link", "<a href=a b>x</a>", "<a href=a b>x</a>", {}},
      {"a link holds no link: the earlier opening shows as written",
       "<a href=u1>one <a href=u2>two</a> three</a>",
       "<a href=u1>one two three</a>",
       {{"u2", 13, 16}}},
      {"a broken link before a good one",
       "<a href=x>no <a href=y>yes</a>",
       "<a href=x>no yes",
       {{"y", 11, 14}}},
      {"an unpaired colour opening shows as written",
       "<a href=u><color=#FF0000>x</a>",
       "<color=#FF0000>x",
       {{"u", 0, 16}}},
      {"an empty link", "a <a href=u></a> b", "a  b", {{"u", 1, 1}}},
  };
  for (const MarkupCase& c : cases) {
    SCOPED_TRACE(c.what);
    const MarkupText m = parseLinkMarkup(c.source);
    EXPECT_EQ(m.shown, c.shown);
    ASSERT_EQ(m.links.size(), c.links.size());
    for (std::size_t i = 0; i < c.links.size(); ++i) {
      EXPECT_EQ(m.links[i].Name, c.links[i].name);
      EXPECT_EQ(m.links[i].StartIndex, c.links[i].start);
      EXPECT_EQ(m.links[i].EndIndex, c.links[i].end);
    }
  }
}

// Byte offsets do count blanks: "Terms" begins at byte 6 of "Agree Terms!", whereas its index
// would be 5.
TEST(LinkMarkup, LinkBytesPointAtItsTextInTheShownText) {
  const MarkupText m = parseLinkMarkup("Agree <a href=u><color=#F9F256>Terms</color></a>!");
  ASSERT_EQ(m.links.size(), 1u);
  EXPECT_EQ(m.shown.substr(m.links[0].byteStart, m.links[0].byteEnd - m.links[0].byteStart), "Terms");
}

// The outer colour is split around the inner one, giving red for bytes 0 to 2, green for 2 to 4
// and red again for 4 to 6. The final g has no colour and so no run.
TEST(LinkMarkup, NestedColoursGiveRunsInnermostFirst) {
  const MarkupText m = parseLinkMarkup("<color=#FF0000>ab<color=#00FF0080>cd</color>ef</color>g");
  EXPECT_EQ(m.shown, "abcdefg");
  ASSERT_EQ(m.colors.size(), 3u);
  EXPECT_EQ(m.colors[0].byteStart, 0);
  EXPECT_EQ(m.colors[0].byteEnd, 2);
  EXPECT_EQ(m.colors[0].color, (Color{1, 0, 0, 1}));
  EXPECT_EQ(m.colors[1].byteStart, 2);
  EXPECT_EQ(m.colors[1].byteEnd, 4);
  EXPECT_FLOAT_EQ(m.colors[1].color.a, 128 / 255.0f);
  EXPECT_EQ(m.colors[2].byteStart, 4);
  EXPECT_EQ(m.colors[2].byteEnd, 6);
  EXPECT_EQ(m.colors[2].color, (Color{1, 0, 0, 1}));
}

// A colour that cannot be read still has its tags removed. Alone it makes no run; inside red, its
// text becomes a second red run and is not joined to the first.
TEST(LinkMarkup, AColourThatIsNotHexKeepsTheColourAroundIt) {
  const MarkupText plain = parseLinkMarkup("<color=red>x</color>");
  EXPECT_EQ(plain.shown, "x");
  EXPECT_TRUE(plain.colors.empty());
  const MarkupText inner = parseLinkMarkup("<color=#FF0000>a<color=bogus>b</color></color>");
  EXPECT_EQ(inner.shown, "ab");
  ASSERT_EQ(inner.colors.size(), 2u);
  EXPECT_EQ(inner.colors[1].byteStart, 1);
  EXPECT_EQ(inner.colors[1].color, (Color{1, 0, 0, 1}));
}

TEST(LinkMarkup, BoxesOnePerLineWithoutBlanks) {
  // Two lines: "ab cd" and "ef"; each glyph 10 wide, 20 high, lines 24 apart.
  TextLayout layout;
  // Glyphs carry their byte offset in the shown text. The line break at byte 5 has no glyph, so
  // the second line starts at 6.
  LaidLine first, second;
  for (int i = 0; i < 5; ++i) first.glyphs.push_back({i, Rect{10.0f * i, 0, 10, 20}});
  for (int i = 0; i < 2; ++i) second.glyphs.push_back({6 + i, Rect{10.0f * i, 24, 10, 20}});
  layout.lines = {first, second};
  const std::string shown = "ab cd\nef";
  // Bytes 3 to 8, end excluded, cover "cd" and "ef". The first box starts at 3 * 10 = 30 and is
  // two glyphs wide; the second begins its own line at 0.
  EXPECT_EQ(linkBoxes(layout, shown, 3, 8), (std::vector<Rect>{{30, 0, 20, 20}, {0, 24, 20, 20}}));
  EXPECT_EQ(linkBoxes(layout, shown, 1, 4),
            (std::vector<Rect>{{10, 0, 30, 20}}));        // a blank inside is spanned
  EXPECT_TRUE(linkBoxes(layout, shown, 2, 3).empty());    // only a blank
  EXPECT_TRUE(linkBoxes(layout, shown, 20, 30).empty());  // beyond the text
}

}  // namespace
}  // namespace mervalo
