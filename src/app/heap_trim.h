// Hands the heap's freed pages back to the system every so often of game time. Screens and levels free
// textures, layouts and nodes in the middle of the heap, where the C library keeps the pages (it gives
// back only the top): without this the resident size keeps every page a past screen once used.
#pragma once

namespace mervalo {

class HeapTrim {
 public:
  // Every `interval` seconds of game time; it walks the heap's free chunks, a fraction of a millisecond.
  explicit HeapTrim(float interval = 1.0f) : interval_(interval) {}
  void step(float dt);

 private:
  float interval_;
  float since_ = 0;
};

}  // namespace mervalo
