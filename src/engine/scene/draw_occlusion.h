// What an opaque rectangle drawn later hides is taken out of a draw list: a software rasterizer spends as
// long on pixels painted over as on those seen. Quads wholly under it go; large upright quads it covers in
// part (a full-screen background, a dim) are cut to what shows round it.
#pragma once

#include <cstddef>
#include <span>

#include "engine/render/renderer.h"

namespace mervalo {

struct Occluder {
  Rect rect;            // canvas units; every pixel in it is painted over opaquely
  std::size_t command;  // it hides what the commands before this one draw
};

// The list's quads are triangle pairs as the scene builds them (top-left, top-right, bottom-right, top-left,
// bottom-right, bottom-left). A command left with nothing to draw stays, empty, so that the list's buffers
// are kept from frame to frame.
void hideCovered(DrawList& list, std::span<const Occluder> occluders);

}  // namespace mervalo
