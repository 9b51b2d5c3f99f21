/*
 * Builds small node trees, turns them into draw commands through a fake renderer, and checks the
 * resulting layouts, textures, vertices and particles. The fixture wires one scene to a recording
 * renderer, a rasterizer with fixed advances and a seeded random source, so the expected numbers
 * can be worked out by hand. A test adds components to nodes under the root, changes them, then
 * reads the component, the draw list filled by buildDrawList or the renderer's records. Where a
 * node is destroyed, scene.update(0) follows before the test checks what is left or builds the
 * next node.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/canvas_group.h"
#include "engine/scene/image.h"
#include "engine/scene/label.h"
#include "engine/scene/particles.h"
#include "engine/scene/rect_mask.h"
#include "engine/scene/scene.h"
#include "engine/services/random.h"
#include "engine/text/fixed_text_rasterizer.h"
#include "fake_renderer.h"

namespace mervalo {
namespace {

class DrawTest : public ::testing::Test {
 protected:
  DrawTest() {
    renderer.sizes["art/tile.png"] = {0, 120, 130};
    renderer.sizes["art/panel.png"] = {0, 60, 60};
  }
  Label& label(const std::string& text, Vec2 size, float fontSize = 40) {
    Node& n = scene.root().createChild("lab");
    n.setSize(size);
    TextStyle style;
    style.font.size = fontSize;
    return n.addComponent<Label>(text, style);
  }
  testing::FakeRenderer renderer;
  FixedTextRasterizer text;  // each character advances half the font size
  Random random{7};
  // Takes the addresses of the three members above, so it must stay declared after them: members
  // are constructed in declaration order and destroyed in reverse, which keeps the renderer alive
  // until the scene is gone.
  Scene scene{{&renderer, &text, &random}};
  DrawList list;
};

TEST_F(DrawTest, LabelWrapsAndFlagsOverflow) {
  struct Case {
    const char* text;
    Vec2 box;
    std::size_t lines;
    bool overflow;
  };
  const Case cases[] = {
      {"hello", {400, 100}, 1, false},              // 100 wide, 48 high
      {"hello world again", {200, 200}, 3, false},  // 220 for two words: one word per line
      {"hello world again", {200, 100}, 3, true},   // three lines of 48 do not fit 100 high
      {"hello", {400, 30}, 1, true},                // too low for one line
  };
  for (const auto& c : cases) {
    Label& l = label(c.text, c.box);
    EXPECT_EQ(l.layout().lines.size(), c.lines) << c.text;
    EXPECT_EQ(l.overflows(), c.overflow) << c.text << " in " << c.box.x << "x" << c.box.y;
    l.node().destroy();
    scene.update(0);
  }
}

// A line that shrinks is drawn at the size it was laid out at, and grows back when its text gets shorter.
TEST_F(DrawTest, LabelShrunkToItsBoxIsDrawnAtTheSmallerSize) {
  Label& l = label("Level 30000", {210, 64});  // 220 wide at 40
  TextStyle style = l.style();
  style.wrap = false;
  l.setStyle(style);
  // No minimum size is set yet, so the text stays at 40 and its 220 units stick out of the 210
  // wide box.
  EXPECT_TRUE(l.overflows());
  l.setMinFontSize(24);
  EXPECT_FALSE(l.overflows());
  // The largest whole size that fits: at 39 the 11 characters need 214.5 units, at 38 they need
  // 209.
  EXPECT_EQ(l.fontSize(), 38);
  ASSERT_EQ(l.lineTextures().size(), 1u);
  EXPECT_EQ(l.lineTextures()[0].info.width, 209);  // 11 characters of 19, rounded
  l.setText("Level 1");
  // Fitting starts again from the style's size, not from the 38 reached before: 7 characters of 20
  // are 140 wide and fit as they are.
  EXPECT_EQ(l.fontSize(), 40);
  EXPECT_EQ(l.lineTextures()[0].info.width, 140);
}

TEST_F(DrawTest, LabelRelaysOutWhenTextOrSizeChangesOnly) {
  Label& l = label("hello world", {400, 100});
  EXPECT_EQ(l.layout().lines.size(), 1u);
  const TextLayout* first = &l.layout();
  l.setText("hello world");  // same text: cached
  EXPECT_EQ(&l.layout(), first);
  EXPECT_FALSE(l.overflows());
  l.node().setSize({150, 200});
  // Both words together need 220 units, more than 150, so each gets its own line of 100.
  EXPECT_EQ(l.layout().lines.size(), 2u);
  l.setFontSize(80);
  // At 80 a character is 40 wide, so three fit in 150 and both words are cut: four lines of 96 are
  // far taller than the 200 high box.
  EXPECT_TRUE(l.overflows());
}

TEST_F(DrawTest, LabelLineTexturesAreMadeOnceAndFreedWhenReplaced) {
  Label& l = label("one two", {120, 200});  // two lines
  scene.buildDrawList(list);
  // The second build must reuse the textures of the first; making them again without freeing would
  // leave four alive instead of two.
  scene.buildDrawList(list);
  // A copy, because the renderer's own set changes as soon as the text is replaced.
  const std::set<TextureId> firstTextures = renderer.live;
  EXPECT_EQ(firstTextures.size(), 2u);
  l.setText("three");
  scene.buildDrawList(list);
  EXPECT_EQ(renderer.live.size(), 1u);
  for (TextureId id : firstTextures) EXPECT_EQ(renderer.live.count(id), 0u);
  l.node().destroy();
  scene.update(0);
  EXPECT_TRUE(renderer.live.empty());
}

// A closed dialog's text holds no textures; shown again, it draws its lines anew from the layout it kept.
TEST_F(DrawTest, AHiddenLabelGivesItsTexturesBackAndMakesThemAgainWhenShown) {
  Label& l = label("one two", {120, 200});
  scene.buildDrawList(list);
  ASSERT_EQ(renderer.live.size(), 2u);
  l.node().setActive(false);
  // Checked with no update or draw in between: deactivating the node is itself what releases the
  // textures.
  EXPECT_TRUE(renderer.live.empty());
  EXPECT_FALSE(l.texturesMade());
  l.node().setActive(true);
  scene.buildDrawList(list);
  EXPECT_EQ(renderer.live.size(), 2u);
  EXPECT_TRUE(l.texturesMade());
  // One command per line, since each line has its own texture.
  EXPECT_EQ(list.commands.size(), 2u);
}

TEST_F(DrawTest, ColorRunsDrawTheirPiecesOfALineInTheirColour) {
  // One line, 20 per character.
  Label& l = label("abcd ef", {400, 100});
  l.color = {1, 1, 1, 1};
  // A run covers its start but not its end: {2, 4} colours "cd" and {5, 6} colours "e". The
  // uncoloured text between and after the runs becomes pieces of its own.
  l.setColorRuns({{2, 4, {1, 0, 0, 1}}, {5, 6, {0, 0, 1, 0.5f}}});
  scene.buildDrawList(list);
  // Pieces "ab", "cd", " ", "e", "f": one quad each, at its glyphs, in its colour.
  ASSERT_EQ(l.lineTextures().size(), 5u);
  // x is the index of the piece's first character times 20, so "cd", starting at character 2, sits
  // at 40. The colour is compared only for pieces that have their own; the others take the label's
  // colour when drawn.
  const struct {
    float x, width;
    bool own;
    Color color;
  } pieces[] = {{0, 40, false, {}},
                {40, 40, true, {1, 0, 0, 1}},
                {80, 20, false, {}},
                {100, 20, true, {0, 0, 1, 0.5f}},
                {120, 20, false, {}}};
  const Vec2 lineOrigin = l.layout().lines[0].origin;
  for (std::size_t i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    const auto& t = l.lineTextures()[i];
    EXPECT_FLOAT_EQ(t.offset.x, lineOrigin.x + pieces[i].x);
    EXPECT_FLOAT_EQ(t.offset.y, lineOrigin.y);
    EXPECT_EQ(t.info.width, static_cast<int>(pieces[i].width));
    EXPECT_EQ(t.ownColor, pieces[i].own);
    if (pieces[i].own) {
      EXPECT_EQ(t.color, pieces[i].color);
    }
  }
  // Six vertices make a quad, so every sixth one starts a new quad, and its colour stands for the
  // whole piece.
  std::vector<Color> drawn;
  for (const auto& c : list.commands)
    for (std::size_t v = 0; v < c.vertices.size(); v += 6) drawn.push_back(c.vertices[v].color);
  EXPECT_EQ(drawn,
            (std::vector<Color>{{1, 1, 1, 1}, {1, 0, 0, 1}, {1, 1, 1, 1}, {0, 0, 1, 0.5f}, {1, 1, 1, 1}}));
  l.setText("other");  // runs belong to the text they were made for
  EXPECT_TRUE(l.colorRuns().empty());
  EXPECT_EQ(l.lineTextures().size(), 1u);
}

TEST_F(DrawTest, DrawOrderIsParentFirstThenSiblingsInOrder) {
  Node& back = scene.root().createChild("back");
  back.addComponent<Image>("art/tile.png");
  Node& child = back.createChild("child");
  child.addComponent<Image>();  // solid
  Node& front = scene.root().createChild("front");
  front.addComponent<Image>("art/panel.png");
  Node& hidden = scene.root().createChild("hidden");
  hidden.addComponent<Image>("art/tile.png");
  hidden.setActive(false);
  scene.buildDrawList(list);
  // The inactive node adds nothing, which leaves back, child and front. The child comes before
  // front although front is a direct child of the root.
  ASSERT_EQ(list.commands.size(), 3u);
  EXPECT_NE(list.commands[0].texture, 0u);
  // An image without a picture draws with texture 0.
  EXPECT_EQ(list.commands[1].texture, 0u);
  EXPECT_NE(list.commands[2].texture, list.commands[0].texture);
  for (const auto& cmd : list.commands) EXPECT_EQ(cmd.vertices.size(), 6u);
}

TEST_F(DrawTest, QuadsCarryGroupAlphaScaleAndTheTextureAtItsDrawnSize) {
  Node& dialog = scene.root().createChild("dialog");
  dialog.addComponent<CanvasGroup>().alpha = 0.5f;
  dialog.setLocalScale(0.5f);
  Node& tile = dialog.createChild("tile");
  tile.setSize({120, 130});
  tile.addComponent<Image>("art/tile.png", Color{1, 1, 1, 0.8f});
  scene.buildDrawList(list);
  // Building twice shows that the list is refilled rather than appended to, and that the picture
  // is not loaded a second time.
  scene.buildDrawList(list);
  ASSERT_EQ(list.commands.size(), 1u);
  const auto& v = list.commands[0].vertices;
  // Group alpha times the image's own alpha: 0.5 × 0.8.
  EXPECT_FLOAT_EQ(v[0].color.a, 0.4f);
  // The node is centred at (540, 960) on the canvas. Half of 120 × 0.5 is 30, and half of 130 ×
  // 0.5 is 32.5.
  EXPECT_FLOAT_EQ(v[0].pos.x, 540 - 30);  // top-left, at half scale
  EXPECT_FLOAT_EQ(v[0].pos.y, 960 - 32.5f);
  EXPECT_EQ(v[0].uv, (Vec2{0, 0}));
  EXPECT_FLOAT_EQ(v[2].pos.x, 540 + 30);  // bottom-right
  EXPECT_FLOAT_EQ(v[2].pos.y, 960 + 32.5f);
  EXPECT_EQ(v[2].uv, (Vec2{1, 1}));
  // Loaded once, at the layout size (the scale tween does not ask for copies).
  EXPECT_EQ(renderer.loads, (std::vector<std::string>{"art/tile.png@120x130"}));
}

TEST_F(DrawTest, SetNativeSizeUsesTheTexturePixels) {
  Node& n = scene.root().createChild("n");
  auto& image = n.addComponent<Image>("art/tile.png");
  image.setNativeSize();
  EXPECT_EQ(n.size(), (Vec2{120, 130}));
  // The fixture registers no size for this path, so setNativeSize has no pixels to go by and the
  // node keeps its earlier size.
  image.texture = "art/missing.png";
  image.setNativeSize();
  EXPECT_EQ(n.size(), (Vec2{120, 130}));
}

TEST_F(DrawTest, SlicedImageKeepsItsBordersAndRectMaskClips) {
  Node& view = scene.root().createChild("view");
  view.setSize({200, 100});
  view.addComponent<RectMask>();
  Node& panel = view.createChild("panel");
  panel.setSize({300, 100});
  auto& image = panel.addComponent<Image>("art/panel.png");
  image.border = {20, 20, 20, 20};
  scene.buildDrawList(list);
  ASSERT_EQ(list.commands.size(), 1u);  // nine quads of one texture, batched
  const auto& cmd = list.commands[0];
  EXPECT_EQ(cmd.vertices.size(), 9u * 6u);
  EXPECT_TRUE(cmd.clipped);
  // The view's own 200 x 100 rectangle centred at (540, 960), not the panel's. The panel is 300
  // wide and reaches 50 past it on either side; its quads stay whole and the command carries the
  // clip.
  EXPECT_EQ(cmd.clip, (Rect{440, 910, 200, 100}));
  // First quad: the top-left corner, 20x20 units showing 20x20 texture pixels.
  EXPECT_FLOAT_EQ(cmd.vertices[2].pos.x - cmd.vertices[0].pos.x, 20);
  EXPECT_FLOAT_EQ(cmd.vertices[2].uv.x, 20.0f / 60);
}

TEST_F(DrawTest, ParticlesReplayWithTheSameSeedAndDie) {
  auto run = [&](std::uint64_t seed) {
    // Reseeding inside the run makes each result depend on its seed alone, not on what earlier
    // runs drew from the shared generator.
    random.reseed(seed);
    Node& n = scene.root().createChild("fx");
    auto& p = n.addComponent<Particles>();
    p.colors = {{1, 0, 0, 1}, {0, 1, 0, 1}};
    p.burst(20);
    scene.update(0.5f);
    std::vector<float> xs;
    for (const auto& particle : p.particles()) xs.push_back(particle.position.x);
    // The positions were copied out first, because after this update no particle is left to read.
    scene.update(2);  // past every lifetime
    EXPECT_FALSE(p.alive());
    n.destroy();
    scene.update(0);
    return xs;
  };
  const auto a = run(3), b = run(3), c = run(4);
  // Keeps the comparison below from passing on two empty lists.
  EXPECT_EQ(a.size(), 20u);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
}

TEST_F(DrawTest, ParticlesFallAndAreDrawnAsQuads) {
  Node& n = scene.root().createChild("fx");
  auto& p = n.addComponent<Particles>();
  // With no starting speed, gravity is the only thing that moves the particles.
  p.speedMin = p.speedMax = 0;
  p.gravity = 100;
  p.lifetimeMin = p.lifetimeMax = 10;
  p.burst(3);
  scene.update(1);
  for (const auto& particle : p.particles()) EXPECT_LT(particle.position.y, 0);  // y up: fell
  scene.buildDrawList(list);
  ASSERT_EQ(list.commands.size(), 1u);
  EXPECT_EQ(list.commands[0].vertices.size(), 18u);
  // Local y runs up but canvas y runs down, so a negative position ends up greater than 960.
  EXPECT_GT(list.commands[0].vertices[0].pos.y, 960);  // below the centre on the canvas
}

TEST_F(DrawTest, FlippingPiecesStayUprightAndNarrowAsTheyTurn) {
  Node& n = scene.root().createChild("fx");
  auto& p = n.addComponent<Particles>();
  p.flip = true;
  p.speedMin = p.speedMax = 0;
  p.gravity = 0;
  p.fadeOut = false;
  p.sizeMin = p.sizeMax = 40;
  p.lifetimeMin = p.lifetimeMax = 10;
  // The angle turned is spin times one second. A positive spin narrows the width and a negative
  // one the height, to 40 × |cos(angle)|: 60 degrees gives 20, 90 gives 0 and 180 gives the full
  // 40 again.
  struct Case {
    float spin;  // degrees a second; one second passes
    float w, h;
  } cases[] = {{60, 20, 40}, {-60, 40, 20}, {180, 40, 40}, {90, 0, 40}};
  for (const Case& c : cases) {
    // Pieces live for 10 seconds and each case runs for one, so without this the previous piece
    // would still be drawn and there would be 12 vertices.
    p.clear();
    p.spinMin = p.spinMax = c.spin;
    p.burst(1);
    scene.update(1);
    scene.buildDrawList(list);
    ASSERT_EQ(list.commands.size(), 1u);
    const auto& v = list.commands[0].vertices;
    // Holds at 90 degrees too: a piece seen edge-on still yields its quad, with no width.
    ASSERT_EQ(v.size(), 6u);
    // Vertices 0, 1 and 5 are the top-left, top-right and bottom-left corners. Equal y along the
    // top and equal x down the left side mean that the quad is not rotated.
    EXPECT_EQ(v[0].pos.y, v[1].pos.y) << c.spin << ": upright";
    EXPECT_EQ(v[0].pos.x, v[5].pos.x) << c.spin;
    EXPECT_NEAR(v[1].pos.x - v[0].pos.x, c.w, 1e-3) << c.spin;
    EXPECT_NEAR(v[5].pos.y - v[0].pos.y, c.h, 1e-3) << c.spin;
  }
}

}  // namespace
}  // namespace mervalo
