/*
 * Presses buttons through the scene's pointer input and checks the two effects of a press: the
 * scale grows while the button is held, and a click goes to the audio recorder. The buttons come
 * from ui::button, and the tests add no effector themselves. Releasing over the button, releasing
 * elsewhere and hiding it must each bring back the scale it had before.
 */
#include "game/services/btn_effector.h"

#include <gtest/gtest.h>

#include "audio_recorder.h"
#include "engine/scene/button.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/services/prefs_store.h"
#include "game/data/public.h"
#include "game/services/sound_manager.h"
#include "game/services/view_kit.h"

namespace mervalo {
namespace {

using Call = testing::AudioRecorder::Call;

class BtnEffectorTest : public ::testing::Test {
 protected:
  BtnEffectorTest() {
    pub.bind(&prefs, nullptr, nullptr);
    prefs.setString("isSound", "True");
    Node& n = scene.root().createChild("SoundManager");
    n.addComponent<SoundManager>(pub, &audio).loadClips();
    scene.update(1.0f / 60);
    // Drops whatever the sound manager did while starting, so the tests see only calls made
    // afterwards.
    audio.calls.clear();
  }

  // A button built under a hidden group, given `scale` before it is shown, as a layout would.
  Node& buttonWithScale(Vec2 scale) {
    Node& group = ui::fill(scene.root(), "Group");
    group.setActive(false);
    Node& b = ui::button(group, "btn_play", {0, 0}, {300, 120}, "").node();
    b.setLocalScale(scale);
    group.setActive(true);
    return b;
  }

  MemoryPrefsStore prefs;
  testing::AudioRecorder audio;
  Public pub;  // the run's state, before the scene whose components refer to it
  Scene scene;
  const Vec2 centre{540, 960};
};

TEST_F(BtnEffectorTest, PressGrowsEachAxisByTheBonusAndClicks) {
  struct Case {
    Vec2 scale, pressed;
  };
  // The second case shows that the bonus is added, not multiplied: 2 and 0.5 become 2.1 and 0.6,
  // where a factor of 1.1 would give 2.2 and 0.55.
  const Case cases[] = {{{1, 1}, {1.1f, 1.1f}}, {{2, 0.5f}, {2.1f, 0.6f}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scale.x);
    Node& b = buttonWithScale(c.scale);
    audio.calls.clear();
    scene.pointerDown(centre);
    EXPECT_NEAR(b.localScale().x, c.pressed.x, 1e-5f);
    EXPECT_NEAR(b.localScale().y, c.pressed.y, 1e-5f);
    EXPECT_EQ(audio.calls, (std::vector<Call>{{"play", 1, "sound/click.ogg", false}}));
    scene.pointerUp(centre);
    EXPECT_EQ(b.localScale(), c.scale);
    // Removes the whole group, so the next case's button is alone under the pointer. The update
    // that follows passes no time.
    b.parent()->destroy();
    scene.update(0);
  }
}

TEST_F(BtnEffectorTest, ReleaseAwayFromTheButtonRestoresItsScale) {
  Node& b = buttonWithScale({1, 1});
  scene.pointerDown(centre);
  // 860 units from the centre, far outside a button 120 high.
  scene.pointerMove({540, 100});
  scene.pointerUp({540, 100});
  EXPECT_EQ(b.localScale(), (Vec2{1, 1}));
}

TEST_F(BtnEffectorTest, HidingAHeldButtonRestoresItsScale) {
  Node& b = buttonWithScale({1, 1});
  scene.pointerDown(centre);
  // No pointer-up is sent, so hiding alone has to undo the growth.
  b.parent()->setActive(false);
  EXPECT_EQ(b.localScale(), (Vec2{1, 1}));
}

TEST_F(BtnEffectorTest, WithSoundOffThePressStillGrowsButIsSilent) {
  pub.isSound = false;
  Node& b = buttonWithScale({1, 1});
  scene.pointerDown(centre);
  EXPECT_NEAR(b.localScale().x, 1.1f, 1e-5f);
  EXPECT_TRUE(audio.calls.empty());
}

}  // namespace
}  // namespace mervalo
