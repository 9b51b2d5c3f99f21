/*
 * Emits and advances short-lived quads. burst appends particles with randomised motion, size and
 * colour to particles_, and update then ages, moves and removes them.
 */
#include "engine/scene/particles.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/scene.h"
#include "engine/services/random.h"

namespace mervalo {

float Particles::uniform(float lo, float hi) {
  Random* random = hasNode() ? scene().random() : nullptr;
  const double u = random ? random->next01() : 0.5;  // no source: the middle of every range
  return lo + static_cast<float>(u) * (hi - lo);
}

void Particles::burst(int count) {
  // Caps the total: with 480 of 500 alive, burst(50) adds 20, and a full list adds none.
  count = std::min(count, maxParticles - static_cast<int>(particles_.size()));
  Random* random = hasNode() ? scene().random() : nullptr;
  for (int i = 0; i < count; ++i) {
    Particle p;
    // The order of these random draws must stay fixed for a seeded replay to match.
    const float angle = uniform(angleMin, angleMax) * 3.14159265358979f / 180.0f;
    const float speed = uniform(speedMin, speedMax);
    p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
    p.lifetime = uniform(lifetimeMin, lifetimeMax);
    p.size = uniform(sizeMin, sizeMax);
    p.spin = uniform(spinMin, spinMax);
    p.rotation = 0;
    if (!colors.empty())
      p.color =
          colors[random ? static_cast<std::size_t>(random->range(0, static_cast<int>(colors.size()) - 1))
                        : 0];
    particles_.push_back(p);
  }
}

void Particles::onEnable() {
  if (burstOnEnable > 0) burst(burstOnEnable);
}

void Particles::update(float dt) {
  for (auto& p : particles_) {
    p.age += dt;
    // Velocity changes before position: at dt 0.5, gravity 900 turns 600 into 150, which moves the
    // particle by 75.
    p.velocity.y -= gravity * dt;  // local y is up
    p.position += p.velocity * dt;
    p.rotation += p.spin * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
}

}  // namespace mervalo
