/*
 * Covers the node tree: lookup by path, sibling order, reparenting, activity, cloning and the
 * layout that turns a RectTransform into a canvas rectangle. The tests build a few nodes under the
 * scene's root, which is named "Canvas", apply one operation and read the result back from the
 * nodes or from a Recorder's log. Layout works in two coordinate systems: local positions have y
 * up, while canvas rectangles start at the top left with y down. Expected rectangles therefore
 * subtract a local y from the canvas centre at 960.
 */
#include "engine/scene/node.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/image.h"
#include "engine/scene/scene.h"
#include "recording_component.h"

namespace mervalo {
namespace {

using Log = std::vector<std::string>;

// Joins the names without a separator, so an order check is one string comparison. Short names
// keep the result readable: "b1a1" means b1 and then a1.
std::string childNames(const Node& n) {
  std::string out;
  for (const auto& c : n.children()) out += c->name();
  return out;
}

// scene.find() expects the root's name first, while Node::find() starts below the node it is
// called on. A path has to name each level: "Canvas/TipsMenu" fails because it leaves out Tips,
// and "Tips/TipsMenu" because it lacks the root.
TEST(Node, FindFollowsRelativePathsThroughInactiveNodes) {
  Scene scene;
  Node& tips = scene.root().createChild("Tips");
  Node& menu = tips.createChild("TipsMenu");
  Node& sound = menu.createChild("btn_sound");
  tips.setActive(false);
  EXPECT_EQ(scene.find("Canvas/Tips/TipsMenu/btn_sound"), &sound);
  EXPECT_EQ(scene.find("Canvas"), &scene.root());
  EXPECT_EQ(tips.find("TipsMenu/btn_sound"), &sound);
  EXPECT_EQ(sound.path(), "Canvas/Tips/TipsMenu/btn_sound");
  for (const char* missing :
       {"Canvas/Tips/Nope", "Tips/TipsMenu", "Canvas/TipsMenu", "Canvas/Tips/TipsMenu/btn_sound/x"})
    EXPECT_EQ(scene.find(missing), nullptr) << missing;
}

// The index is the final position: moving b to 2 in "abcd" gives "acbd". Values out of range are
// clamped to the ends, so 99 becomes 3 and -3 becomes 0.
TEST(Node, SiblingOrderOperations) {
  struct Case {
    const char* name;
    std::function<void(Node&)> op;  // applied to child "b" of "abcd"
    const char* expected;
  };
  const Case cases[] = {
      {"first", [](Node& b) { b.setAsFirstSibling(); }, "bacd"},
      {"last", [](Node& b) { b.setAsLastSibling(); }, "acdb"},
      {"index 2", [](Node& b) { b.setSiblingIndex(2); }, "acbd"},
      {"clamped high", [](Node& b) { b.setSiblingIndex(99); }, "acdb"},
      {"clamped low", [](Node& b) { b.setSiblingIndex(-3); }, "bacd"},
  };
  for (const auto& c : cases) {
    Scene scene;
    for (const char* n : {"a", "b", "c", "d"}) scene.root().createChild(n);
    Node* b = scene.find("Canvas/b");
    c.op(*b);
    EXPECT_EQ(childNames(scene.root()), c.expected) << c.name;
    // The names are one letter long, so b's offset in the expected string equals its sibling
    // index.
    EXPECT_EQ(b->siblingIndex(), static_cast<int>(std::string(c.expected).find('b'))) << c.name;
  }
}

// a1 joins after b's existing child. From then on b cannot go below a1, since that would close a
// loop, and the same holds for a node below itself or the root below its own child. A refused call
// returns false and leaves the parent as it was.
TEST(Node, SetParentAppendsAndRefusesCycles) {
  Scene scene;
  Node& a = scene.root().createChild("a");
  Node& b = scene.root().createChild("b");
  Node& a1 = a.createChild("a1");
  b.createChild("b1");
  EXPECT_TRUE(a1.setParent(&b));
  EXPECT_EQ(childNames(b), "b1a1");
  EXPECT_EQ(a1.parent(), &b);
  EXPECT_FALSE(b.setParent(&a1));  // below itself
  EXPECT_FALSE(b.setParent(&b));
  EXPECT_FALSE(scene.root().setParent(&a));
  EXPECT_EQ(b.parent(), &scene.root());
}

// The tile's centre starts at 540 + 100 + 40 x 0.5 = 660 across and 960 - 200 + 60 x 0.5 = 790
// down, drawn at 60x65. The tray is not scaled, so keeping that rectangle means the tile's own
// scale must become 0.5.
TEST(Node, KeepWorldPositionSurvivesReparenting) {
  Scene scene;
  Node& board = scene.root().createChild("board");
  board.setLocalPosition({100, 200});
  board.setLocalScale(0.5f);
  Node& tray = scene.root().createChild("tray");
  tray.setLocalPosition({-300, -600});
  Node& tile = board.createChild("tile");
  tile.setSize({120, 130});
  tile.setLocalPosition({40, -60});
  const Rect before = tile.worldRect();
  // Passing true asks for the local position and scale to be recomputed so that the tile stays
  // where it was on the canvas.
  tile.setParent(&tray, true);
  const Rect after = tile.worldRect();
  EXPECT_NEAR(after.x, before.x, 1e-3);
  EXPECT_NEAR(after.y, before.y, 1e-3);
  EXPECT_NEAR(after.w, before.w, 1e-3);
  EXPECT_NEAR(tile.localScale().x, 0.5f, 1e-5);
}

// A node counts as active when it and its ancestors are. Components hear about it when that
// combined state flips, not on each setActive call: the three calls in the first part produce a
// single disable.
TEST(Node, ActivityChangesReachComponentsOnlyWhenHierarchyActivityFlips) {
  Log log;
  Scene scene;
  Node& parent = scene.root().createChild("p");
  Node& child = parent.createChild("c");
  child.addComponent<testing::Recorder>(&log, "c");
  EXPECT_EQ(log, (Log{"c:enable"}));
  log.clear();

  child.setActive(false);   // off itself
  parent.setActive(false);  // no change below: already off
  child.setActive(true);    // still off through the parent
  EXPECT_EQ(log, (Log{"c:disable"}));
  log.clear();
  parent.setActive(true);
  EXPECT_EQ(log, (Log{"c:enable"}));
  EXPECT_TRUE(child.activeInHierarchy());

  log.clear();
  Node& off = scene.root().createChild("off");
  off.setActive(false);
  // Moving below an inactive parent flips the combined state just as setActive would, but the
  // child's own flag stays true.
  child.setParent(&off);
  EXPECT_EQ(log, (Log{"c:disable"}));
  EXPECT_FALSE(child.activeInHierarchy());
  EXPECT_TRUE(child.activeSelf());
}

// Adding a component to an inactive node logs nothing. Activation gives enable, the next update
// gives start and then update, and the one after that just update. A disabled component gets no
// further updates.
TEST(Node, StartRunsOnceBeforeTheFirstUpdateAndOnlyWhileActive) {
  Log log;
  Scene scene;
  Node& n = scene.root().createChild("n");
  n.setActive(false);
  auto& r = n.addComponent<testing::Recorder>(&log, "r");
  scene.update(0.1f);
  EXPECT_TRUE(log.empty());
  n.setActive(true);
  scene.update(0.1f);
  scene.update(0.1f);
  r.setEnabled(false);
  scene.update(0.1f);
  EXPECT_EQ(log, (Log{"r:enable", "r:start", "r:update", "r:update", "r:disable"}));
}

// Cloning is deep: the copy has its own id, components and children, and an inactive child stays
// inactive in the copy.
TEST(Node, CloneCopiesChildrenComponentsAndLayout) {
  Log log;
  Scene scene;
  Node& icon = scene.root().createChild("icon");
  icon.setSize({80, 90});
  icon.setLocalPosition({10, 20});
  icon.setLocalScale(2.0f);
  auto& image = icon.addComponent<Image>("art/coin.png", Color{1, 0, 0, 1});
  image.raycastTarget = false;
  Node& glow = icon.createChild("glow");
  glow.setActive(false);
  glow.addComponent<testing::Recorder>(&log, "glow");
  Node& holder = scene.root().createChild("holder");

  Node* copy = icon.clone(&holder);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->parent(), &holder);
  EXPECT_NE(copy->id(), icon.id());
  EXPECT_EQ(copy->name(), "icon");
  EXPECT_EQ(copy->size(), (Vec2{80, 90}));
  EXPECT_EQ(copy->localScale(), (Vec2{2, 2}));
  auto* copiedImage = copy->getComponent<Image>();
  ASSERT_NE(copiedImage, nullptr);
  EXPECT_NE(copiedImage, &image);
  // The copied component must point at its new node. If it still pointed at icon, changes made
  // through the copy would reach the original.
  EXPECT_EQ(&copiedImage->node(), copy);
  EXPECT_EQ(copiedImage->texture, "art/coin.png");
  EXPECT_FALSE(copiedImage->raycastTarget);
  Node* copiedGlow = copy->find("glow");
  ASSERT_NE(copiedGlow, nullptr);
  EXPECT_FALSE(copiedGlow->activeSelf());
  EXPECT_NE(copiedGlow->getComponent<testing::Recorder>(), nullptr);

  // The copy is independent of the original.
  image.texture = "art/other.png";
  EXPECT_EQ(copiedImage->texture, "art/coin.png");
  // The root cannot be cloned, and the attempt returns null, so callers have to check the result.
  EXPECT_EQ(scene.root().clone(), nullptr);
}

// With anchors and pivot in the centre, the local position equals anchoredPosition. An offset of
// {50, -50} puts the tile's centre at 590, 1010 on the canvas, and half its size is then taken off
// to reach the top-left corner.
TEST(Layout, CentredNodesUseOffsetsFromTheParentCentreWithYUp) {
  Scene scene;
  Node& board = scene.root().createChild("board");
  board.setSize({1000, 1000});
  Node& tile = board.createChild("tile");
  tile.setSize({120, 130});
  tile.setLocalPosition({850 - 800, 850 - 900});  // right of and below the centre
  EXPECT_EQ(tile.rectTransform().anchoredPosition, (Vec2{50, -50}));
  const Rect r = tile.worldRect();
  EXPECT_FLOAT_EQ(r.x, 540 + 50 - 60);
  EXPECT_FLOAT_EQ(r.y, 960 + 50 - 65);  // canvas y grows downwards
  EXPECT_FLOAT_EQ(r.w, 120);
  EXPECT_FLOAT_EQ(r.h, 130);
}

// Anchors are fractions of the parent, measured from the bottom left, and sizeDelta is added to
// the span between them. In the inset case 1080 - 40 leaves 1040, and the centred pivot splits the
// missing 40 into 20 per side. Scaling keeps the pivot in place: with a bottom-left pivot at the
// canvas centre, a doubled 100x100 box grows up and right, so its top is at 960 - 200 = 760.
TEST(Layout, AnchorsPivotAndScaleGiveCanvasRects) {
  struct Case {
    const char* name;
    RectTransform rt;
    Rect expected;  // in a 1080x1920 canvas
  };
  auto make = [](Vec2 aMin, Vec2 aMax, Vec2 pivot, Vec2 sizeDelta, Vec2 pos, Vec2 scale = {1, 1}) {
    RectTransform rt;
    rt.anchorMin = aMin;
    rt.anchorMax = aMax;
    rt.pivot = pivot;
    rt.sizeDelta = sizeDelta;
    rt.anchoredPosition = pos;
    rt.localScale = scale;
    return rt;
  };
  const Case cases[] = {
      {"stretched", make({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}), {0, 0, 1080, 1920}},
      {"stretched with inset", make({0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -100}, {0, 0}), {20, 50, 1040, 1820}},
      {"top-left corner", make({0, 1}, {0, 1}, {0, 1}, {200, 100}, {10, -20}), {10, 20, 200, 100}},
      {"bottom bar", make({0, 0}, {1, 0}, {0.5f, 0}, {0, 300}, {0, 0}), {0, 1620, 1080, 300}},
      {"scaled about the pivot",
       make({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100}, {0, 0}, {2, 0.5f}),
       {440, 935, 200, 50}},
      {"scaled about a corner pivot",
       make({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}, {0, 0}, {2, 2}),
       {540, 760, 200, 200}},
  };
  for (const auto& c : cases) {
    Scene scene;
    Node& n = scene.root().createChild("n");
    // Replaces the node's whole transform, so nothing of the defaults from createChild is left to
    // affect the case.
    n.rectTransform() = c.rt;
    const Rect r = n.worldRect();
    EXPECT_NEAR(r.x, c.expected.x, 1e-3) << c.name;
    EXPECT_NEAR(r.y, c.expected.y, 1e-3) << c.name;
    EXPECT_NEAR(r.w, c.expected.w, 1e-3) << c.name;
    EXPECT_NEAR(r.h, c.expected.h, 1e-3) << c.name;
  }
}

// The parent's scale applies to the child's offset as well as its size: {200, 100} becomes {100,
// 50}, and 200x100 becomes 100x50.
TEST(Layout, ChildOfScaledParentScalesWithIt) {
  Scene scene;
  Node& dialog = scene.root().createChild("dialog");
  dialog.setSize({800, 600});
  dialog.setLocalScale(0.5f);
  Node& button = dialog.createChild("btn");
  button.setSize({200, 100});
  button.setLocalPosition({200, 100});
  EXPECT_EQ(button.worldRect(), (Rect{540 + 100 - 50, 960 - 50 - 25, 100, 50}));
}

// The anchors span the full 1080 width, so a width of 500 is stored as a sizeDelta of 500 - 1080 =
// -580. Vertically they coincide, and the height is stored as it is.
TEST(Layout, SetSizeKeepsAnchorsAndLocalPositionIgnoresSize) {
  Scene scene;
  Node& n = scene.root().createChild("n");
  n.rectTransform().anchorMin = {0, 0};
  n.rectTransform().anchorMax = {1, 0};
  n.setSize({500, 40});
  EXPECT_EQ(n.rectTransform().sizeDelta, (Vec2{500 - 1080, 40}));
  EXPECT_EQ(n.size(), (Vec2{500, 40}));
  // The anchors are not centred here, yet the position reads back exactly as it was set, so the
  // conversion through the anchors has to work both ways.
  n.setLocalPosition({-100, -900});
  EXPECT_EQ(n.localPosition(), (Vec2{-100, -900}));
}

// A quarter turn takes the local corner {50, 50} to {-50, 50}. With y flipped for the canvas, that
// is 540 - 50 = 490 and 960 - 50 = 910.
TEST(Layout, RotationTurnsDrawnCornersCounterClockwise) {
  Scene scene;
  Node& n = scene.root().createChild("spinner");
  n.setSize({100, 100});
  n.setRotation(90);
  // The local top-right corner lands top-left on screen after a quarter turn counter-clockwise.
  const Vec2 p = n.localToCanvas().apply({50, 50});
  EXPECT_NEAR(p.x, 490, 1e-3);
  EXPECT_NEAR(p.y, 910, 1e-3);
  EXPECT_EQ(n.worldRect(), (Rect{490, 910, 100, 100}));  // hit rect ignores rotation
}

}  // namespace
}  // namespace mervalo
