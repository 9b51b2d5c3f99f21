/*
 * Checks what happens to nodes, their components and their delayed calls when nodes are destroyed,
 * moved or hidden, often from inside a callback. `destroy()` only marks a node and its subtree and
 * disables them; the sweep at the end of `Scene::update` removes them, so pointers to a marked
 * node hold until then. Several tests run one update first and clear the log, to leave the start
 * events out of what they compare.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/button.h"
#include "engine/scene/image.h"
#include "engine/scene/scene.h"
#include "recording_component.h"

namespace mervalo {
namespace {

using Log = std::vector<std::string>;

// Both halves run parent first: the disable calls come inside `destroy()` itself, the destroy
// calls in the sweep of the next update.
TEST(Destroy, IsDeferredToTheEndOfTheFrameAndRetiresTheSubtree) {
  Log log;
  Scene scene;
  Node& a = scene.root().createChild("a");
  a.addComponent<testing::Recorder>(&log, "a");
  Node& a1 = a.createChild("a1");
  a1.addComponent<testing::Recorder>(&log, "a1");
  scene.update(0.1f);
  log.clear();

  a.destroy();
  EXPECT_EQ(scene.find("Canvas/a"), &a);  // still there until the frame ends
  EXPECT_TRUE(a1.isDestroyed());
  EXPECT_EQ(log, (Log{"a:disable", "a1:disable"}));
  log.clear();
  scene.update(0.1f);  // no update for marked nodes, then the sweep
  EXPECT_EQ(log, (Log{"a:destroy", "a1:destroy"}));
  EXPECT_EQ(scene.find("Canvas/a"), nullptr);
  EXPECT_EQ(scene.root().childCount(), 0);
}

TEST(Destroy, NodesDestroyedDuringUpdateAreSafe) {
  struct Case {
    const char* name;
    int victim;  // which sibling the first one destroys: 0 itself, 1 the next, 2 both plus a new child
    Log expected;
  };
  // A node that destroys itself still has its own update logged. Marked siblings are skipped later
  // in the same pass, and a node created during the pass has to wait for the next one.
  const Case cases[] = {
      {"self", 0, {"s0:update", "s1:update", "s2:update"}},
      {"next sibling", 1, {"s0:update", "s2:update"}},
      {"siblings and a new one", 2, {"s0:update"}},
  };
  for (const auto& c : cases) {
    Log log;
    Scene scene;
    Node* nodes[3];
    for (int i = 0; i < 3; ++i) {
      const std::string name =
          std::string("s").append(std::to_string(i));  // append: GCC 12 -O3 misreads "s" + s
      nodes[i] = &scene.root().createChild(name);
      nodes[i]->addComponent<testing::Recorder>(&log, name);
    }
    scene.update(0);  // starts
    log.clear();
    auto& first = *nodes[0]->getComponent<testing::Recorder>();
    // `victim` is copied into the callback. Value 2 passes both of the last two conditions, so it
    // destroys s1 as well as s2, then adds a child while the children are being walked.
    first.onUpdate = [&, victim = c.victim](float) {
      if (victim == 0) nodes[0]->destroy();
      if (victim >= 1) nodes[1]->destroy();
      if (victim == 2) {
        nodes[2]->destroy();
        scene.root().createChild("late").addComponent<testing::Recorder>(&log, "late");
      }
    };
    scene.update(0.1f);
    // The log also holds disable and destroy lines; only the updates matter here.
    Log updates;
    for (const auto& line : log)
      if (line.ends_with(":update")) updates.push_back(line);
    EXPECT_EQ(updates, c.expected) << c.name;
  }
}

TEST(Traversal, ReorderingAndReparentingDuringUpdateUpdatesEachComponentOnce) {
  Log log;
  Scene scene;
  Node& a = scene.root().createChild("a");
  Node& b = scene.root().createChild("b");
  Node& c = scene.root().createChild("c");
  auto& first = a.addComponent<testing::Recorder>(&log, "a");
  b.addComponent<testing::Recorder>(&log, "b");
  c.addComponent<testing::Recorder>(&log, "c");
  scene.update(0);
  log.clear();
  // The children go from a, b, c to c, a, b, then to c, b, a, and last b moves under c. The
  // running pass keeps the old order, with none skipped or updated twice; the next one visits c,
  // its child b, then a.
  first.onUpdate = [&](float) {
    c.setAsFirstSibling();
    a.setAsLastSibling();
    b.setParent(&c);
  };
  scene.update(0.1f);
  EXPECT_EQ(log, (Log{"a:update", "b:update", "c:update"}));
  log.clear();
  first.onUpdate = nullptr;
  scene.update(0.1f);  // the new order from the next frame on
  EXPECT_EQ(log, (Log{"c:update", "b:update", "a:update"}));
}

TEST(Button, HiddenWhileHeldIsReleased) {
  Scene scene;
  Node& b = scene.root().createChild("btn");
  b.addComponent<Image>();
  auto& button = b.addComponent<Button>();
  Log feedback;
  button.onPress.add([&] { feedback.push_back("press"); });
  button.onRelease.add([&] { feedback.push_back("release"); });
  scene.pointerDown({540, 960});
  // Hiding the button sends the release at once, and the later `pointerUp` must not send a second
  // one.
  b.setActive(false);
  scene.pointerUp({540, 960});
  EXPECT_EQ(feedback, (Log{"press", "release"}));
}

TEST(Destroy, DestroyingItselfFromAClickIsSafe) {
  Scene scene;
  Node& b = scene.root().createChild("btn");
  b.addComponent<Image>();
  auto& button = b.addComponent<Button>();
  int clicks = 0;
  // The button's own callback is running while its node is destroyed, which works because the node
  // stays in memory until the update below.
  button.onClick.add([&] {
    ++clicks;
    b.destroy();
    b.destroy();  // twice: harmless
  });
  scene.pointerDown({540, 960});
  scene.pointerUp({540, 960});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(scene.hitTest({540, 960}), nullptr);  // marked nodes are not hit
  scene.update(0.016f);
  EXPECT_EQ(scene.root().childCount(), 0);
  scene.pointerDown({540, 960});
  scene.pointerUp({540, 960});
  EXPECT_EQ(clicks, 1);
}

TEST(Destroy, OnDestroyMayDestroyMoreNodes) {
  Log log;
  Scene scene;
  Node& a = scene.root().createChild("a");
  Node& b = scene.root().createChild("b");
  b.addComponent<testing::Recorder>(&log, "b");
  // Marks another node while the sweep is already running. A single update must still remove both,
  // so the sweep has to pick up nodes marked during it. `next` must be set before the node is
  // destroyed, as it is used unchecked.
  struct Chain : Component {
    Node* next = nullptr;
    void onDestroy() override { next->destroy(); }
  };
  a.addComponent<Chain>().next = &b;
  a.destroy();
  scene.update(0);
  EXPECT_EQ(scene.root().childCount(), 0);
  EXPECT_EQ(log.back(), "b:destroy");
}

// Starts two calls with the same delay, one owned by the component and one by a handle. They add 1
// and 10, so the count tells which ran: 11 is both, 1 only the owned one.
class Waiter : public Component {
 public:
  explicit Waiter(int* count) : count_(count) {}
  void arm() {
    DelayRun([this] { ++*count_; }, 0.5f);           // owned by the component
    next_ = later([this] { *count_ += 10; }, 0.5f);  // held in a member
  }
  // Assigning an empty handle drops the old one, and its pending call with it.
  void disarm() { next_ = {}; }

 private:
  int* count_;
  DelayHandle next_;
};

TEST(DelayRun, CallsDieWithTheirComponentsNode) {
  struct Case {
    const char* name;
    bool destroy, disarm;
    int expected;
  };
  // Three updates of 0.2 make 0.6, past the delay of 0.5. The node is destroyed after the first,
  // at 0.2, so neither call has run yet and the count stays 0.
  const Case cases[] = {
      {"runs", false, false, 11},
      {"node destroyed first", true, false, 0},
      {"handle reset", false, true, 1},
  };
  for (const auto& c : cases) {
    Scene scene;
    int count = 0;
    Node& n = scene.root().createChild("n");
    auto& w = n.addComponent<Waiter>(&count);
    w.arm();
    if (c.disarm) w.disarm();
    scene.update(0.2f);
    if (c.destroy) n.destroy();
    scene.update(0.2f);
    scene.update(0.2f);
    EXPECT_EQ(count, c.expected) << c.name;
  }
}

// Even with no delay the call does not run inside `DelayRun`; it waits for the next update.
TEST(DelayRun, ZeroDelayFromAComponentRunsNextFrame) {
  Scene scene;
  int count = 0;
  Node& n = scene.root().createChild("n");
  auto& c = n.addComponent<Waiter>(&count);
  c.DelayRun([&] { ++count; }, 0);
  EXPECT_EQ(count, 0);
  scene.update(0.016f);
  EXPECT_EQ(count, 1);
}

// An id outlives its node: it finds the node until destroy() is called on it or an ancestor, then nothing,
// also after the sweep, and never a node made later.
TEST(Destroy, AnIdFindsItsNodeOnlyWhileItLives) {
  Scene scene;
  Node& a = scene.root().createChild("a");
  Node& a1 = a.createChild("a1");
  const NodeId id = a1.id();
  EXPECT_EQ(scene.findLive(id), &a1);
  EXPECT_EQ(scene.findLive(scene.root().id()), &scene.root());
  EXPECT_EQ(scene.findLive(0), nullptr);
  a.destroy();
  EXPECT_EQ(scene.findLive(id), nullptr) << "marked: gone for the holder, as for drawing and taps";
  scene.update(0.1f);
  EXPECT_EQ(scene.findLive(id), nullptr);
  // Same name as the node that is gone, yet a new id, so an old id cannot lead to it.
  Node& later = scene.root().createChild("a1");
  EXPECT_NE(later.id(), id);
  EXPECT_EQ(scene.findLive(id), nullptr);
}

}  // namespace
}  // namespace mervalo
