// A screen template: builds a fresh copy of a screen under a parent. Screens hold references to their own
// parts, which a plain node copy cannot re-point, so templates are builders.
#pragma once

#include <functional>

namespace mervalo {

class Node;

using Prefab = std::function<Node&(Node& parent)>;

}  // namespace mervalo
