// Turns a level plan into tile slots: fills the outline on a half-tile grid, rests each upper layer on the
// one below, and trims edge tiles until the count is the wanted number of triples. Towers step each layer
// a little up or left (by turns) of the one below, so every lower tile peeks out at its bottom or right.
#pragma once

#include <vector>

#include "difficulty_table.h"
#include "game/data/level_info.h"

namespace mervalo::levelgen {

// A tile on the half-tile grid: hx, hy count half tiles from the board centre (right, down as seen);
// floor 0 is the bottom layer. nudgeX, nudgeY move the tile off the grid, in layout units (right, down).
struct HeapTile {
  int hx = 0;
  int hy = 0;
  int floor = 0;
  int nudgeX = 0;
  int nudgeY = 0;
};

// How far a tower's layer steps left (X) or up (Y) from the one below, in layout units: enough for a grey
// edge to show, little enough that letters and rings still read.
inline constexpr int kTowerStepX = 16;
inline constexpr int kTowerStepY = 16;

struct Heap {
  std::vector<HeapTile> tiles;
  int layers = 0;
  int width = 0;  // tile size, layout units
  int height = 0;
};

Heap buildHeap(const LevelPlan& plan);

// The layout slots in file order (bottom layer first, rows top to bottom, then left to right).
LevelInfoRoot toLayout(const Heap& heap, int pictures);

// Tiles no tile of the layer directly above overlaps: what the player can pick at the start.
int openAtStart(const Heap& heap);

}  // namespace mervalo::levelgen
