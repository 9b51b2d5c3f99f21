/*
 * Builds the sound player, the effects and the dialogs on one scene, plays the confetti once and
 * follows its six pieces from launch until none is alive.
 */
#include "game/services/particle_manager.h"

#include <gtest/gtest.h>

#include "engine/scene/node.h"
#include "engine/scene/particles.h"
#include "engine/scene/scene.h"
#include "engine/services/random.h"
#include "game/data/public.h"
#include "game/services/game_context.h"
#include "game/services/tips_view.h"

namespace mervalo {
namespace {

TEST(ParticleManager, ConfettiFliesFromEveryPictureOverTheDialogsAndIsGoneAfterItsLifetime) {
  Public pub;  // the sound player in the build reads the switch from the state's own store
  Random random{3};
  Scene scene({nullptr, nullptr, &random});
  buildSoundManager(scene.root(), pub, GameContext{});
  buildEffects(scene.root());
  buildTips(scene.root());
  auto* confetti = scene.find("Canvas/ParticleManager")->getComponent<ParticleManager>();
  confetti->play();
  // The dialogs were built after the effects, so being the last child means that play moved the
  // confetti in front of them.
  EXPECT_EQ(confetti->node().siblingIndex(), scene.root().childCount() - 1);
  ASSERT_EQ(confetti->_caidai->childCount(), 6);
  for (const auto& piece : confetti->_caidai->children())
    EXPECT_TRUE(piece->getComponent<Particles>()->alive()) << piece->name();
  // Four seconds of frames, by which time each piece must have died out.
  for (int i = 0; i < 4 * 60; ++i) scene.update(1.0f / 60);
  for (const auto& piece : confetti->_caidai->children())
    EXPECT_FALSE(piece->getComponent<Particles>()->alive()) << piece->name();
}

}  // namespace
}  // namespace mervalo
