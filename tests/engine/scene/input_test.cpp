/*
 * Sends pointer events into small scenes and checks which node is hit, which component gets the
 * event and whether it ends as a click, a drag or nothing. Pointer positions are canvas
 * coordinates with y downwards, and the canvas is 1080x1920, so {540, 960} is its centre and the
 * usual place to press. Nodes are placed by offsets from their parent's centre. A press settles
 * who receives the rest of the gesture, so the tests send down, optional moves and up in that
 * order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/button.h"
#include "engine/scene/canvas_group.h"
#include "engine/scene/image.h"
#include "engine/scene/rect_mask.h"
#include "engine/scene/scene.h"
#include "engine/scene/scroll_rect.h"
#include "recording_component.h"

namespace mervalo {
namespace {

using Log = std::vector<std::string>;

// Builds a node that can be hit: the Image gives the pointer something to land on, even without a
// texture. The returned reference belongs to the scene and is valid as long as the node is.
Node& box(Node& parent, const std::string& name, Vec2 localPos, Vec2 size) {
  Node& n = parent.createChild(name);
  n.setSize(size);
  n.setLocalPosition(localPos);
  n.addComponent<Image>();
  return n;
}

// In canvas x, back covers 340 to 740, inner 490 to 590 and front 590 to 790. So 390 meets back
// alone, 730 lies in the overlap of back and front, and 770 is past the edge of back.
TEST(HitTest, LaterSiblingsAndChildrenAreOnTop) {
  Scene scene;
  Node& back = box(scene.root(), "back", {0, 0}, {400, 400});
  Node& inner = box(back, "inner", {0, 0}, {100, 100});
  Node& front = box(scene.root(), "front", {150, 0}, {200, 200});
  const Vec2 centre{540, 960};
  struct Case {
    Vec2 at;
    Node* expected;
  };
  const Case cases[] = {
      {centre, &inner},            // child over its parent
      {{540 - 150, 960}, &back},   // only the back box
      {{540 + 190, 960}, &front},  // overlap of back and front: the later sibling
      {{540 + 230, 960}, &front},  // front only
      {{10, 10}, nullptr},         // nothing
  };
  for (const auto& c : cases) EXPECT_EQ(scene.hitTest(c.at), c.expected) << c.at.x << "," << c.at.y;
  // Reordering alone flips the winner at x 730. The inner box ends at 590, so back itself is the
  // hit.
  back.setAsLastSibling();
  EXPECT_EQ(scene.hitTest({540 + 190, 960}), &back);
}

// A half-transparent full-screen image still takes the press, so the button below gets neither
// down nor click.
TEST(HitTest, DimmerBlocksWhatLiesUnderIt) {
  Scene scene;
  Node& play = box(scene.root(), "btn_play", {0, 0}, {300, 100});
  auto& button = play.addComponent<Button>();
  int clicks = 0;
  button.onClick.add([&] { ++clicks; });
  Node& mask = box(scene.root(), "Mask", {0, 0}, {1080, 1920});
  mask.getComponent<Image>()->color = {0, 0, 0, 0.5f};

  scene.pointerDown({540, 960});
  scene.pointerUp({540, 960});
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(scene.hitTest({540, 960}), &mask);

  struct Case {
    const char* name;
    std::function<void()> open;  // what makes the button reachable again
  };
  const Case cases[] = {
      {"mask hidden", [&] { mask.setActive(false); }},
      {"mask ignores hits", [&] { mask.getComponent<Image>()->raycastTarget = false; }},
      {"group lets hits through", [&] { mask.addComponent<CanvasGroup>().blocksRaycasts = false; }},
  };
  // The cases share one mask, so the three settings are restored after each of them. Otherwise an
  // earlier opening would stay in force and let a later case pass without testing its own. The
  // CanvasGroup does not exist until the last case adds it, hence the null check.
  for (const auto& c : cases) {
    c.open();
    EXPECT_EQ(scene.hitTest({540, 960}), &play) << c.name;
    mask.setActive(true);
    mask.getComponent<Image>()->raycastTarget = true;
    if (auto* g = mask.getComponent<CanvasGroup>()) g->blocksRaycasts = true;
  }
}

// The viewport covers x 440 to 640 and the item 590 to 790. At 690 the item is there but clipped
// away; at 639 the point lies inside both. The viewport's own image ignores hits, so a result can
// come from the item alone.
TEST(HitTest, RectMaskClipsItsSubtree) {
  Scene scene;
  Node& viewport = box(scene.root(), "viewport", {0, 0}, {200, 200});
  viewport.getComponent<Image>()->raycastTarget = false;
  viewport.addComponent<RectMask>();
  Node& item = box(viewport, "item", {150, 0}, {200, 200});  // mostly outside
  EXPECT_EQ(scene.hitTest({540 + 150, 960}), nullptr);
  EXPECT_EQ(scene.hitTest({540 + 99, 960}), &item);
}

// Press and release feedback is separate from the click: letting go outside still reports the
// release but no click. A press that starts outside gives nothing, even when it ends on the
// button, and a non-interactable button or group suppresses all three signals.
TEST(Button, ClickNeedsDownAndUpInsideAndInteractable) {
  struct Case {
    const char* name;
    Vec2 down, up;
    bool interactable, groupInteractable;
    int clicks;
    Log feedback;
  };
  const Vec2 in{540, 960}, inToo{560, 970}, out{100, 100};
  const Case cases[] = {
      {"down and up inside", in, inToo, true, true, 1, {"press", "release"}},
      {"released outside", in, out, true, true, 0, {"press", "release"}},
      {"pressed outside", out, in, true, true, 0, {}},
      {"not interactable", in, in, false, true, 0, {}},
      {"group not interactable", in, in, true, false, 0, {}},
  };
  for (const auto& c : cases) {
    Scene scene;
    Node& group = scene.root().createChild("group");
    group.rectTransform().stretch();
    group.addComponent<CanvasGroup>().interactable = c.groupInteractable;
    Node& b = box(group, "b", {0, 0}, {300, 120});
    auto& button = b.addComponent<Button>();
    button.interactable = c.interactable;
    int clicks = 0;
    Log feedback;
    button.onClick.add([&] { ++clicks; });
    button.onPress.add([&] { feedback.push_back("press"); });
    button.onRelease.add([&] { feedback.push_back("release"); });
    scene.pointerDown(c.down);
    scene.pointerUp(c.up);
    EXPECT_EQ(clicks, c.clicks) << c.name;
    EXPECT_EQ(feedback, c.feedback) << c.name;
  }
}

// The icon is topmost but handles nothing, so the press climbs to the cell, where both recorders
// receive it in the order they were added. The release goes to the node that took the press,
// although the pointer is far from it by then.
TEST(PointerRouting, BubblesToTheNearestHandlerAndEveryComponentThere) {
  Log log;
  Scene scene;
  Node& cell = box(scene.root(), "cell", {0, 0}, {120, 130});
  cell.addComponent<testing::Recorder>(&log, "cell", kHandlesPress);
  cell.addComponent<testing::Recorder>(&log, "effect", kHandlesPress);
  Node& icon = box(cell, "icon", {0, 0}, {60, 60});  // no handler: the press goes to the cell
  (void)icon;
  log.clear();
  scene.pointerDown({540, 960});
  scene.pointerUp({900, 100});  // released far away: up but no click
  EXPECT_EQ(log, (Log{"cell:down", "effect:down", "cell:up", "effect:up"}));
}

// Sets up a 1000 wide viewport over 3000 wide content, which leaves 2000 units of travel. The
// viewport's left edge is at 540 - 500 = 40 on the canvas. The level button is centred 500 into
// the content, so it covers canvas x 440 to 640 before scrolling.
class ScrollTest : public ::testing::Test {
 protected:
  ScrollTest() {
    view.setSize({1000, 400});
    view.addComponent<RectMask>();
    // With anchor and pivot on the left edge, anchoredPosition.x is the distance from the
    // viewport's left edge to the content's: 0 at the start and -2000 at the far end.
    content.rectTransform().anchorMin = content.rectTransform().anchorMax = {0, 0.5f};
    content.rectTransform().pivot = {0, 0.5f};
    content.setSize({3000, 400});
    content.rectTransform().anchoredPosition = {0, 0};
    scroll.content = &content;
    Node& cell = box(content, "level", {0, 0}, {200, 200});
    cell.rectTransform().anchorMin = cell.rectTransform().anchorMax = {0, 0.5f};
    cell.rectTransform().anchoredPosition = {500, 0};
    button = &cell.addComponent<Button>();
    button->onClick.add([this] { ++clicks; });
    scroll.onBeginDragEvent.add([this](const PointerEvent&) { log.push_back("begin"); });
    scroll.onEndDragEvent.add([this](const PointerEvent&) { log.push_back("end"); });
  }
  // Spreads the movement over equal steps, so that the drag threshold is crossed during a move and
  // not at the release. With dx -500 and 10 steps, the pointer moves 50 at a time and is released
  // where the last move ended.
  void drag(Vec2 from, float dx, int steps) {
    scene.pointerDown(from);
    for (int i = 1; i <= steps; ++i) scene.pointerMove({from.x + dx * i / steps, from.y});
    scene.pointerUp({from.x + dx, from.y});
  }
  // The declaration order matters: view is built from scene, while scroll and content are built
  // from view. The constructor body then finds all of them ready.
  Scene scene;
  Node& view = box(scene.root(), "view", {0, 0}, {1000, 400});
  ScrollRect& scroll = view.addComponent<ScrollRect>();
  Node& content = view.createChild("content");
  Button* button = nullptr;
  int clicks = 0;
  Log log;
};

// Position 0.5 shifts the content by half of the 2000 travel, to 40 - 1000 = -960. Inputs outside
// 0 to 1 are clamped, so -1 reads back as 0 and 2 as 1.
TEST_F(ScrollTest, NormalizedPositionMapsContentEdges) {
  struct Case {
    float set, expectedLeft;  // content's canvas x for a viewport whose left is at 40
  };
  const Case cases[] = {{0, 40}, {1, 40 - 2000}, {0.5f, 40 - 1000}, {-1, 40}, {2, 40 - 2000}};
  for (const auto& c : cases) {
    scroll.setNormalizedPosition(c.set);
    EXPECT_NEAR(content.worldRect().x, c.expectedLeft, 1e-3) << c.set;
    EXPECT_NEAR(scroll.normalizedPosition(), std::clamp(c.set, 0.0f, 1.0f), 1e-5) << c.set;
  }
}

// Starts on the button at x 590. Dragging 500 to the left uses 500 of 2000, giving 0.25, so the
// stretch before the threshold counts as well. Once it has become a drag, the release no longer
// clicks.
TEST_F(ScrollTest, DragMovesContentClampedAndCancelsTheClick) {
  const Vec2 onButton{40 + 500 + 50, 960};
  drag(onButton, -500, 10);
  EXPECT_NEAR(scroll.normalizedPosition(), 0.25f, 1e-4);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(log, (Log{"begin", "end"}));
  EXPECT_FALSE(scroll.dragging());

  drag({500, 960}, 5000, 10);  // far past the start: clamped
  EXPECT_EQ(scroll.normalizedPosition(), 0);
}

// The whole movement stays one unit below the threshold, so no drag begins and the button keeps
// its click.
TEST_F(ScrollTest, SmallMovementStillClicks) {
  const Vec2 onButton{40 + 500 + 50, 960};
  drag(onButton, kDragThreshold - 1, 3);
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(log.empty());
}

// The page on top has no drag handler, so the drag goes to its parent. The 5 unit move stays
// silent; the two moves beyond the threshold give one begin and two drags.
TEST(PointerRouting, DragGoesToTheNearestDragHandlerWithDeltas) {
  Log log;
  Scene scene;
  Node& pager = box(scene.root(), "pager", {0, 0}, {1000, 1000});
  pager.addComponent<testing::Recorder>(&log, "pager", kHandlesDrag);
  box(pager, "page", {0, 0}, {500, 500});
  log.clear();
  scene.pointerDown({540, 960});
  scene.pointerMove({545, 960});  // under the threshold
  scene.pointerMove({560, 960});
  scene.pointerMove({580, 960});
  scene.pointerUp({580, 960});
  EXPECT_EQ(log, (Log{"pager:begin", "pager:drag", "pager:drag", "pager:end"}));
}

}  // namespace
}  // namespace mervalo
