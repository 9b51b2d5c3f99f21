/*
 * Starts and clears the confetti by visiting the emitters directly under _caidai; children without
 * one are skipped.
 */
#include "game/services/particle_manager.h"

#include "engine/scene/node.h"
#include "engine/scene/particles.h"

namespace mervalo {

void ParticleManager::play() {
  if (!_caidai) return;
  node().setActive(true);
  node().setAsLastSibling();
  // Each emitter gets its own burst, so six of them release 144 pieces.
  for (const auto& child : _caidai->children())
    if (auto* emitter = child->getComponent<Particles>()) emitter->burst(kPiecesPerPicture);
}

void ParticleManager::clear() {
  if (!_caidai) return;
  for (const auto& child : _caidai->children())
    if (auto* emitter = child->getComponent<Particles>()) emitter->clear();
}

}  // namespace mervalo
