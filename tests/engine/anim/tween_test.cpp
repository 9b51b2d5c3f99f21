/*
 * Runs tweens and sequences on a scene node and steps them with scene.update, checking property
 * values partway and at the end along with the callbacks fired. A tween starts when it is created
 * unless it is handed to a sequence, which then plays it as a step. The returned handles can
 * finish or kill the animation early and stay usable after it, its node or its scene is gone.
 */
#include "engine/anim/tween.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/canvas_group.h"
#include "engine/scene/image.h"
#include "engine/scene/scene.h"

namespace mervalo {
namespace {

// The scene must stay declared before the node, whose initializer creates it under the scene's
// root.
class TweenTest : public ::testing::Test {
 protected:
  Scene scene;
  Node& node = scene.root().createChild("n");
};

// InQuint is t to the fifth, so 0.5 gives 0.03125, and OutQuint mirrors it to 0.96875. InOutQuad
// at 0.25 is 2 * 0.25 * 0.25 = 0.125. Times outside 0 to 1 are held to the ends.
TEST(Ease, CurvesAtKnownPoints) {
  struct Case {
    Ease ease;
    float t, expected;
  };
  const Case cases[] = {
      {Ease::Linear, 0.25f, 0.25f}, {Ease::InQuint, 0.5f, 0.03125f}, {Ease::OutQuint, 0.5f, 0.96875f},
      {Ease::InQuad, 0.5f, 0.25f},  {Ease::OutQuad, 0.5f, 0.75f},    {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InQuint, -1.0f, 0.0f}, {Ease::InQuint, 2.0f, 1.0f},     {Ease::OutBack, 1.0f, 1.0f},
  };
  for (const auto& c : cases) EXPECT_NEAR(applyEase(c.ease, c.t), c.expected, 1e-5f) << c.t;
}

TEST_F(TweenTest, MoveReachesTargetAfterItsDurationAndFiresOnce) {
  node.setLocalPosition({0, 0});
  int done = 0;
  tween::move(node, {100, -50}, 0.5f).onComplete([&] { ++done; });
  scene.update(0.25f);
  EXPECT_NEAR(node.localPosition().x, 50, 1e-3);
  EXPECT_NEAR(node.localPosition().y, -25, 1e-3);
  EXPECT_EQ(done, 0);
  scene.update(0.25f);
  // Compared exactly, unlike the midpoint: a finished tween must leave the target value itself,
  // with no rounding left over.
  EXPECT_EQ(node.localPosition(), (Vec2{100, -50}));
  EXPECT_EQ(done, 1);
  scene.update(1);
  EXPECT_EQ(done, 1);
}

// Four tweens share one node without disturbing each other. At half time the linear ones are
// midway, so the size goes from 100x100 to 200x75, while the InQuint scale has covered only
// 0.03125 of its way.
TEST_F(TweenTest, EachKindDrivesItsProperty) {
  auto& image = node.addComponent<Image>();
  node.setLocalPosition({10, 20});
  node.setSize({100, 100});
  tween::moveX(node, 30, 1);
  tween::scale(node, 0.0f, 1).setEase(Ease::InQuint);
  tween::size(node, {300, 50}, 1);
  // With no CanvasGroup on the node, the fade works on the image's alpha.
  tween::fade(node, 0, 1);
  scene.update(0.5f);
  EXPECT_NEAR(node.localPosition().x, 20, 1e-3);
  EXPECT_NEAR(node.localPosition().y, 20, 1e-3);  // moveX leaves y alone
  EXPECT_NEAR(node.localScale().x, 1 - 0.03125f, 1e-4);
  EXPECT_NEAR(node.size().x, 200, 1e-3);
  EXPECT_NEAR(node.size().y, 75, 1e-3);
  EXPECT_NEAR(image.color.a, 0.5f, 1e-4);
}

// With both components present the group's alpha alone changes; fading the image too would apply
// the fade twice.
TEST_F(TweenTest, FadePrefersTheCanvasGroup) {
  auto& image = node.addComponent<Image>();
  auto& group = node.addComponent<CanvasGroup>();
  tween::fade(node, 0, 1);
  scene.update(1);
  EXPECT_EQ(group.alpha, 0);
  EXPECT_EQ(image.color.a, 1);
}

// The first step uses 0.3 s of the 0.4 s frame and the other 0.1 s goes into the second. That step
// must take its start from where the node is when it begins, 300; a start of 0 taken while
// building the sequence would give 250 here, not 400.
TEST_F(TweenTest, SequenceCarriesLeftoverTimeIntoTheNextStep) {
  node.setLocalPosition({0, 0});
  std::vector<std::string> log;
  tween::sequence(node)
      .append(tween::moveX(node, 300, 0.3f).onComplete([&] { log.push_back("first"); }))
      .append(tween::moveX(node, 500, 0.2f))
      .onComplete([&] { log.push_back("done"); });
  scene.update(0.4f);
  EXPECT_EQ(log, (std::vector<std::string>{"first"}));
  EXPECT_NEAR(node.localPosition().x, 400, 1e-3);  // 0.1 s into the second 0.2 s step from 300
  scene.update(0.1f);
  EXPECT_EQ(log, (std::vector<std::string>{"first", "done"}));
  EXPECT_NEAR(node.localPosition().x, 500, 1e-3);
}

TEST_F(TweenTest, SequenceIntervalsCallbacksAndJoinRunInOrder) {
  Node& other = scene.root().createChild("other");
  std::vector<std::string> log;
  tween::sequence(node)
      .appendCallback([&] { log.push_back("start"); })
      .appendInterval(0.5f)
      .appendCallback([&] { log.push_back("after interval"); })
      .append(tween::scale(node, 2.0f, 0.2f))
      .join(tween::scale(other, 3.0f, 0.4f))
      .appendCallback([&] { log.push_back("after both"); });
  scene.update(0.1f);
  EXPECT_EQ(log, (std::vector<std::string>{"start"}));
  scene.update(0.5f);  // 0.1 s into the joined step
  EXPECT_EQ(log.back(), "after interval");
  scene.update(0.2f);  // short one done, long one not
  EXPECT_EQ(node.localScale().x, 2);
  EXPECT_EQ(log.back(), "after interval");
  scene.update(0.1f);
  EXPECT_EQ(other.localScale().x, 3);
  EXPECT_EQ(log.back(), "after both");
}

// Completing a sequence skips its 10 s interval but still sets end values and fires the callbacks
// of its steps in order, its own last. The later update shows that nothing fires again.
TEST_F(TweenTest, CompleteJumpsToTheEndAndFiresEveryCallbackOnce) {
  std::vector<std::string> log;
  Tween move = tween::moveX(node, 80, 1).onComplete([&] { log.push_back("move"); });
  Sequence seq = tween::sequence(node)
                     .append(tween::scale(node, 4.0f, 1).onComplete([&] { log.push_back("scale"); }))
                     .appendCallback([&] { log.push_back("cb"); })
                     .appendInterval(10)
                     .onComplete([&] { log.push_back("seq"); });
  move.Complete();
  seq.Complete();
  EXPECT_EQ(node.localPosition().x, 80);
  EXPECT_EQ(node.localScale().x, 4);
  EXPECT_EQ(log, (std::vector<std::string>{"move", "scale", "cb", "seq"}));
  scene.update(20);
  EXPECT_EQ(log.size(), 4u);
  EXPECT_FALSE(move.isActive());
  EXPECT_FALSE(seq.isActive());
}

// A killed tween leaves the node where it was, here halfway at 50, and a later Complete neither
// moves it on nor fires the callback.
TEST_F(TweenTest, KillStopsWithoutCallbacks) {
  bool done = false;
  Tween t = tween::moveX(node, 100, 1).onComplete([&] { done = true; });
  scene.update(0.5f);
  t.Kill();
  scene.update(1);
  EXPECT_FALSE(done);
  EXPECT_NEAR(node.localPosition().x, 50, 1e-3);
  t.Kill();  // again: harmless
  t.Complete();
  EXPECT_FALSE(done);
}

TEST_F(TweenTest, DestroyingTheNodeKillsItsTweensAndSequencesSilently) {
  Node& owner = scene.root().createChild("owner");
  bool fired = false;
  Tween t = tween::move(node, {5, 5}, 1).onComplete([&] { fired = true; });
  // Bound to one node while animating another, so the death of either could affect it; here the
  // animated one dies.
  Sequence s = tween::sequence(owner).append(tween::scale(node, 2.0f, 1)).onComplete([&] { fired = true; });
  Tween ownerOnly = tween::scale(owner, 3.0f, 1);
  // The owner survives, so its own tween must still run to its end and is inactive afterwards
  // because it finished, not because it was killed.
  node.destroy();
  scene.update(0.1f);
  scene.update(2);
  EXPECT_FALSE(fired);
  EXPECT_FALSE(t.isActive());
  EXPECT_FALSE(s.isActive());  // it held a tween of the dead node
  EXPECT_FALSE(ownerOnly.isActive());
  EXPECT_EQ(owner.localScale().x, 3);
}

// The first tween ends 0.25 s before the frame does, but that remainder is not passed to the new
// one: x is still 100. The next 0.5 s is then half of its 1 s way back to 0.
TEST_F(TweenTest, TweensStartedFromACallbackBeginOnTheNextFrame) {
  tween::moveX(node, 100, 0.5f).onComplete([&] { tween::moveX(node, 0, 1); });
  scene.update(0.75f);
  EXPECT_EQ(node.localPosition().x, 100);
  scene.update(0.5f);
  EXPECT_NEAR(node.localPosition().x, 50, 1e-3);
}

TEST_F(TweenTest, HandlesOutlivingTheSceneAreHarmless) {
  Tween t;
  Sequence s;
  {
    Scene other;
    Node& n = other.root().createChild("n");
    t = tween::moveX(n, 10, 1);
    s = tween::sequence(n);
  }
  EXPECT_FALSE(t.isActive());
  // Chained calls on a dead handle must keep returning something usable, so callers need not check
  // isActive before each one.
  t.onComplete([] {}).setEase(Ease::InQuint).Complete();
  s.appendInterval(1).Kill();
}

}  // namespace
}  // namespace mervalo
