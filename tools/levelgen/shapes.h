// The outlines levels are heaped in. Each is a region of the unit square [-1, 1]^2 as the player sees it:
// u to the right, v downwards.
#pragma once

#include <string_view>

namespace mervalo::levelgen {

enum class Shape {
  Block,
  Diamond,
  Disc,
  Ring,
  Heart,
  Cross,
  Saltire,
  Pyramid,
  ArrowUp,
  ArrowRight,
  Stairs,
  Star,
  Spiral,
  Hourglass,
  Frame,
  Butterfly,
  Flower,
  Moon,
  House,
  Tree,
  Arch,
  LetterH,
  LetterT,
  LetterL,
  LetterU,
  LetterE,
  LetterZ,
};

std::string_view shapeName(Shape shape);

bool shapeContains(Shape shape, double u, double v);

}  // namespace mervalo::levelgen
