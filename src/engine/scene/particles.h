// A simple particle emitter drawn in the UI: bursts of quads that fly, fall and fade out. Positions are in
// the node's local space (y up, origin at the pivot). Randomness comes from the scene's Random, so a seeded
// game replays the same effect.
#pragma once

#include <string>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/scene/component.h"
#include "engine/scene/image.h"

namespace mervalo {

class Particles : public Cloneable<Particles> {
 public:
  struct Particle {
    Vec2 position, velocity;
    float age = 0, lifetime = 1;
    float size = 10, rotation = 0, spin = 0;
    Color color;
  };

  std::string texture;  // empty: solid quads
  float lifetimeMin = 1, lifetimeMax = 1.5f;
  float speedMin = 300, speedMax = 600;
  float angleMin = 0, angleMax = 360;  // emission direction, degrees counter-clockwise from +x
  float gravity = 900;                 // units/s^2, pulls down the screen
  float sizeMin = 12, sizeMax = 24;
  float spinMin = -360, spinMax = 360;  // degrees/s
  bool fadeOut = true;                  // alpha falls to 0 over the lifetime
  // Pieces turn about an upright axis, as flat paper tumbling does, rather than in the screen's plane: the
  // width (spin > 0) or the height (spin < 0) follows the turn. An upright quad is copied several times
  // faster than a turned one by a software rasterizer.
  bool flip = false;
  std::vector<Color> colors{Color{}};  // each particle picks one
  int burstOnEnable = 0;               // particles emitted each time the node becomes active
  int maxParticles = 500;

  void burst(int count);
  void clear() { particles_.clear(); }
  const std::vector<Particle>& particles() const { return particles_; }
  bool alive() const { return !particles_.empty(); }

  void onEnable() override;
  void update(float dt) override;

  Image::Cached& cache() const { return cache_; }
  void onDestroy() override { cache_.release(); }

 private:
  float uniform(float lo, float hi);
  std::vector<Particle> particles_;
  mutable Image::Cached cache_;
};

}  // namespace mervalo
