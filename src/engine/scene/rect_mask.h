// Clips the drawing and the pointer hits of the node's subtree to the node's rectangle (a scroll view's
// viewport).
#pragma once

#include "engine/scene/component.h"

namespace mervalo {

class RectMask : public Cloneable<RectMask> {};

}  // namespace mervalo
