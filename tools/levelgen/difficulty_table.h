// The design curve of the 300 levels: how many tiles, layers and pictures each has and what it looks like.
// Tuning happens here: the keyframes, the decade rhythm and the per-level overrides in difficulty_table.cpp.
#pragma once

#include <vector>

#include "game/data/level_info.h"
#include "shapes.h"

namespace mervalo::levelgen {

// How each layer rests on the one below it.
enum class Stacking {
  Pyramid,  // offset half a tile both ways, resting on four tiles
  Brick,    // offset half a tile sideways, resting on two tiles
  Tower,    // on top of one tile, a step up or left so it peeks out; the outline shrinking upwards
};

const char* stackingName(Stacking stacking);

struct LevelPlan {
  int level = 1;     // 1-based, as the player counts
  int tiles = 9;     // wanted; the builder gets as close as the outline allows, in triples
  int layers = 1;    // 1..4
  int pictures = 3;  // "ColorType"
  Shape shape = Shape::Block;
  Stacking stacking = Stacking::Pyramid;
  double shrink = 1.0;  // each layer's outline scaled by this against the one below
  int tileWidth = 120;
  int tileHeight = 130;
  bool breather = false;
};

std::vector<LevelPlan> difficultyTable();

// The pictures a level deals once its heap is built: the plan's, but never so many that a picture has fewer
// than about eleven tiles on the board, which leaves too little choice.
int picturesFor(const LevelPlan& plan, int tiles);

}  // namespace mervalo::levelgen
