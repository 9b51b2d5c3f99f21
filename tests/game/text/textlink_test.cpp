#include "game/text/textlink.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/web_address.h"
#include "engine/scene/image.h"
#include "engine/scene/label.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/text/fixed_text_rasterizer.h"

namespace mervalo {
namespace {

// Without tags this reads "Agree the Privacy Policy & Terms of Use", 39 characters, with the links
// at 10 to 24 and 27 to 39. The boxes expected below follow from these positions.
const char* const kConsent =
    "Agree the <a href=https://p.example><color=#F9F256>Privacy Policy</color></a> & "
    "<a href=https://t.example><color=#F9F256>Terms of Use</color></a>";

// Font size 20 with the fixed rasterizer: every character 10 wide, glyphs 20 high, lines 24 apart, so a
// label 200 wide holds 20 characters a line.
class TextlinkTest : public ::testing::Test {
 protected:
  // The update at the end does the first parse, so the links and underlines are ready when this
  // returns. Anything that must be set before that parse cannot go through this helper.
  Textlink& make(float width, std::string text) {
    Node& n = scene.root().createChild("Consent");
    n.setSize({width, 200});
    TextStyle style;
    style.font = {"sans", 20};
    style.h = HAlign::Left;
    style.v = VAlign::Top;
    n.addComponent<Label>(std::move(text), style);
    Textlink& link = n.addComponent<Textlink>(log);
    link.openLink = [this](const std::string& url) { opened.push_back(url); };
    scene.update(0);
    return link;
  }
  // A point in the label's frame (top-left corner, y down) to canvas units.
  Vec2 at(const Textlink& link, float x, float y) const {
    const Rect r = link.node().worldRect();
    return {r.x + x, r.y + y};
  }
  void tap(Vec2 p) {
    scene.pointerDown(p);
    scene.pointerUp(p);
  }

  // Declared before the scene, which keeps its address: members are destroyed in reverse order, so
  // the rasterizer outlives the scene.
  FixedTextRasterizer text;
  Scene scene{{nullptr, &text, nullptr}};
  MemoryLog log;
  std::vector<std::string> opened;
};

TEST_F(TextlinkTest, LabelShowsTheTextWithoutTagsAndLinksGetOneBoxOnOneLine) {
  Textlink& link = make(400, kConsent);
  EXPECT_EQ(link.node().getComponent<Label>()->text(), "Agree the Privacy Policy & Terms of Use");
  const auto& links = link.hyperlinks();
  ASSERT_EQ(links.size(), 2u);
  // These indices skip blanks: "Agreethe" is 8 letters, "PrivacyPolicy" ends at 21, "&" takes one,
  // and "TermsofUse" runs from 22 to 32. The colour runs further down do count blanks, so the two
  // kinds of index cannot be mixed.
  EXPECT_EQ(links[0].StartIndex, 8);
  EXPECT_EQ(links[0].EndIndex, 21);
  EXPECT_EQ(links[1].StartIndex, 22);
  EXPECT_EQ(links[1].EndIndex, 32);
  // Ten characters of 10 come before the first link and its 14 make it 140 wide. The second starts
  // at 27 * 10 = 270.
  EXPECT_EQ(links[0].BoxList, (std::vector<Rect>{{100, 0, 140, 20}}));
  EXPECT_EQ(links[1].BoxList, (std::vector<Rect>{{270, 0, 120, 20}}));
  // The colour tags become the label's colour runs, over the link texts.
  const Color yellow{249 / 255.0f, 242 / 255.0f, 86 / 255.0f, 1};
  EXPECT_EQ(link.node().getComponent<Label>()->colorRuns(),
            (std::vector<Label::ColorRun>{{10, 24, yellow}, {27, 39, yellow}}));
}

TEST_F(TextlinkTest, LinksOverTwoLinesGetTwoBoxesAndTwoUnderlines) {
  // Lines: "Agree the Privacy " / "Policy & Terms of " / "Use".
  Textlink& link = make(200, kConsent);
  const auto& links = link.hyperlinks();
  ASSERT_EQ(links.size(), 2u);
  // "Policy" would bring the first line to 24 characters, over the limit of 20, so it wraps. On
  // the second line "Policy & " takes 9 characters, which puts "Terms of" at 90, and its trailing
  // blank is not part of the box.
  EXPECT_EQ(links[0].BoxList, (std::vector<Rect>{{100, 0, 70, 20}, {0, 24, 60, 20}}));
  EXPECT_EQ(links[1].BoxList, (std::vector<Rect>{{90, 24, 80, 20}, {0, 48, 30, 20}}));
  ASSERT_EQ(link.underlines().size(), 4u);
  // The number in the name is the link's, not the underline's: the first two lines both belong to
  // link 0.
  EXPECT_EQ(link.underlines()[1]->name(), "LinkLine[0]");
  EXPECT_EQ(link.underlines()[2]->name(), "LinkLine[1]");
  // Each underline as wide as its box, just under the baseline (ascent 16), in the underline colour.
  const Rect origin = link.node().worldRect();
  const Rect first = link.underlines()[0]->worldRect();
  EXPECT_FLOAT_EQ(first.x - origin.x, 100);
  EXPECT_FLOAT_EQ(first.w, 70);
  EXPECT_GT(first.y - origin.y, 16);
  EXPECT_LT(first.y + first.h - origin.y, 20.5f);
  const Rect last = link.underlines()[3]->worldRect();
  EXPECT_FLOAT_EQ(last.x - origin.x, 0);
  EXPECT_FLOAT_EQ(last.w, 30);
  EXPECT_GT(last.y - origin.y, 48 + 16);
  EXPECT_EQ(link.underlines()[0]->getComponent<Image>()->color,
            (Color{249 / 255.0f, 242 / 255.0f, 86 / 255.0f, 1}));
  // An underline lies over its link, so it must not be a pointer target itself.
  EXPECT_FALSE(link.underlines()[0]->getComponent<Image>()->raycastTarget);
}

TEST_F(TextlinkTest, TapsOpenTheLinkUnderThem) {
  Textlink& link = make(200, kConsent);
  struct Tap {
    float x, y;
    const char* opens;  // "" for nothing
  };
  // On the second line "Policy" covers 0 to 60, the blank 60 to 70, "&" 70 to 80, and the next
  // link starts at 90. The tap at y 22 falls between boxes that end at 20 and start at 24.
  const Tap taps[] = {
      {105, 10, "https://p.example"},  // first line of the first link
      {165, 10, "https://p.example"},
      {55, 30, "https://p.example"},  // its second line
      {75, 30, ""},                   // the "&" between the links
      {65, 30, ""},                   // the blank after the first link
      {95, 30, "https://t.example"},
      {25, 55, "https://t.example"},  // the second link's second line
      {35, 55, ""},                   // right of it
      {50, 10, ""},                   // plain text
      {105, 22, ""},                  // the gap between lines
  };
  for (const Tap& t : taps) {
    SCOPED_TRACE(testing::Message() << t.x << "," << t.y);
    opened.clear();
    tap(at(link, t.x, t.y));
    if (*t.opens) {
      EXPECT_EQ(opened, (std::vector<std::string>{t.opens}));
    } else {
      EXPECT_TRUE(opened.empty());
    }
  }
}

TEST_F(TextlinkTest, OnlyWebAddressesAreOpened) {
  Textlink& link =
      make(400,
           "<a href=javascript:alert(1)>x</a> <a href=file:///etc>y</a> <a href=HTTPS://up.example>z</a> <a "
           "href=https://>w</a> <a href=https://ok.example>v</a>");
  tap(at(link, 5, 10));
  tap(at(link, 25, 10));
  tap(at(link, 45, 10));
  tap(at(link, 65, 10));
  tap(at(link, 85, 10));
  EXPECT_EQ(opened, (std::vector<std::string>{"https://ok.example"}));
}

// A catalog link is checked by the rule every address meets where it enters: a DEL or a NUL inside one is
// no web page.
TEST(TextlinkTargets, ALinkWithAControlCharacterOrNoHostIsNoWebPage) {
  EXPECT_TRUE(isWebAddress("https://ok.example/terms"));
  EXPECT_FALSE(isWebAddress("https://ok.example/\x7fterms"));
  EXPECT_FALSE(isWebAddress(std::string_view("https://ok.example/\0terms", 25)));
  EXPECT_FALSE(isWebAddress("https:////etc/passwd"));
}

TEST_F(TextlinkTest, NewTextOnTheLabelRebuildsLinksAndUnderlines) {
  Textlink& link = make(400, kConsent);
  link.node().getComponent<Label>()->setText("See <a href=https://n.example>news</a>");
  scene.update(0);
  const auto& links = link.hyperlinks();
  ASSERT_EQ(links.size(), 1u);
  EXPECT_EQ(links[0].BoxList, (std::vector<Rect>{{40, 0, 40, 20}}));
  EXPECT_EQ(link.underlines().size(), 1u);
  EXPECT_EQ(link.node().getComponent<Label>()->text(), "See news");
  scene.update(0);  // the old underlines are gone at the end of a frame
  int children = 0;
  // Counted by name among the node's children, because underlines() lists only the current ones
  // and would not show a leftover.
  for (const auto& child : link.node().children()) children += child->name().starts_with("LinkLine[") ? 1 : 0;
  EXPECT_EQ(children, 1);
  // No update runs between this call and the checks, so setText has to drop the links and
  // underlines itself.
  link.setText("plain");
  EXPECT_TRUE(link.hyperlinks().empty());
  EXPECT_TRUE(link.underlines().empty());
}

TEST_F(TextlinkTest, ALinkNarrowerThanAnUnderscoreIsStillUnderlinedAndTappable) {
  // The link is one character, 30 to 40 across, which is the smallest box the rasterizer gives.
  Textlink& link = make(400, "go <a href=https://x.example>x</a>");
  ASSERT_EQ(link.underlines().size(), 1u);
  EXPECT_FLOAT_EQ(link.underlines()[0]->worldRect().w, 10);
  tap(at(link, 35, 10));
  EXPECT_EQ(opened, (std::vector<std::string>{"https://x.example"}));
}

TEST_F(TextlinkTest, DebugBoxesCoverTheLinksWhenSwitchedOn) {
  Node& n = scene.root().createChild("Debug");
  n.setSize({200, 200});
  TextStyle style;
  style.font = {"sans", 20};
  style.h = HAlign::Left;
  style.v = VAlign::Top;
  n.addComponent<Label>(kConsent, style);
  Textlink& link = n.addComponent<Textlink>();
  // Has to be set before the first update builds the boxes, hence the node is put together here
  // and not by make(). The component is also created without a log.
  link._showTestBound = true;
  scene.update(0);
  std::vector<Rect> boxes;
  for (const auto& child : n.children()) {
    if (!child->name().starts_with("GOBoundBox[")) continue;
    const Image* image = child->getComponent<Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_FLOAT_EQ(image->color.a, 0.2f);
    EXPECT_FALSE(image->raycastTarget);
    // Moves the box from canvas units into the label's frame, where the numbers match those of the
    // two-line test.
    const Rect r = child->worldRect();
    boxes.push_back({r.x - n.worldRect().x, r.y - n.worldRect().y, r.w, r.h});
  }
  EXPECT_EQ(boxes, (std::vector<Rect>{{100, 0, 70, 20}, {0, 24, 60, 20}, {90, 24, 80, 20}, {0, 48, 30, 20}}));
  // The four boxes are the node's last children, so the fourth from the end is the first link's
  // first box.
  EXPECT_EQ(n.child(n.childCount() - 4)->name(), "GOBoundBox[https://p.example]");
}

}  // namespace
}  // namespace mervalo
