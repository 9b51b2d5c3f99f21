// Fitting the reference canvas into an output of any size: uniform scale, centred, bars around it.
#pragma once

#include "engine/core/geometry.h"
#include "engine/render/renderer.h"

namespace mervalo {

struct Letterbox {
  float scale = 1;
  Vec2 offset;  // output pixels of the canvas' top-left corner

  Vec2 toOutput(Vec2 canvas) const { return canvas * scale + offset; }
  Vec2 toCanvas(Vec2 output) const {
    return scale > 0 ? Vec2{(output.x - offset.x) / scale, (output.y - offset.y) / scale} : Vec2{};
  }
};

// The largest uniform scale at which `canvas` fits `outputW` x `outputH`, centred on whole pixels.
Letterbox fitCanvas(Vec2 canvas, int outputW, int outputH);

}  // namespace mervalo
