#include "difficulty_table.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace mervalo::levelgen {
namespace {

// The curve between keyframes: tiles and pictures grow linearly, layers step up at the keyframe.
struct Keyframe {
  int level;
  int tiles;
  int layers;
  int pictures;
};

constexpr Keyframe kCurve[] = {
    {1, 9, 1, 3},      {2, 12, 1, 3},     {3, 15, 1, 4},     {4, 18, 1, 4},     {5, 21, 2, 4},
    {8, 30, 2, 5},     {14, 45, 2, 6},    {15, 48, 3, 6},    {20, 60, 3, 7},    {30, 75, 3, 8},
    {45, 93, 3, 9},    {50, 102, 4, 9},   {80, 126, 4, 10},  {120, 150, 4, 11}, {170, 168, 4, 12},
    {220, 186, 4, 13}, {260, 201, 4, 14}, {300, 213, 4, 15},
};

// Within each run of ten the levels tighten a little; every tenth one is a breather.
constexpr double kDecadeRamp[10] = {0.70, 0.92, 0.94, 0.96, 0.98, 1.00, 1.02, 1.04, 1.07, 1.10};
constexpr int kDecadePictures[10] = {-2, 0, 0, 0, 0, 0, 0, 1, 1, 2};

struct Look {
  Shape shape;
  Stacking stacking;
  double shrink;
};

// The first levels teach on plain outlines.
constexpr Look kFirstLooks[] = {
    {Shape::Block, Stacking::Pyramid, 0.85},     {Shape::Diamond, Stacking::Pyramid, 0.85},
    {Shape::Cross, Stacking::Pyramid, 0.85},     {Shape::Pyramid, Stacking::Pyramid, 0.85},
    {Shape::Block, Stacking::Pyramid, 0.85},     {Shape::Heart, Stacking::Pyramid, 0.85},
    {Shape::Disc, Stacking::Pyramid, 0.85},      {Shape::ArrowUp, Stacking::Pyramid, 0.85},
    {Shape::House, Stacking::Pyramid, 0.85},     {Shape::Diamond, Stacking::Pyramid, 0.85},
    {Shape::Hourglass, Stacking::Pyramid, 0.85}, {Shape::Star, Stacking::Pyramid, 0.85},
};

// Then the full set, round and round; thin outlines stack as towers so their upper layers keep the form.
constexpr Look kCycle[] = {
    {Shape::Heart, Stacking::Pyramid, 0.85},     {Shape::Ring, Stacking::Tower, 0.9},
    {Shape::Pyramid, Stacking::Pyramid, 0.85},   {Shape::LetterH, Stacking::Tower, 0.9},
    {Shape::Diamond, Stacking::Brick, 0.85},     {Shape::Star, Stacking::Brick, 0.85},
    {Shape::Stairs, Stacking::Brick, 0.85},      {Shape::Cross, Stacking::Pyramid, 0.85},
    {Shape::Moon, Stacking::Brick, 0.85},        {Shape::Block, Stacking::Pyramid, 0.85},
    {Shape::ArrowRight, Stacking::Brick, 0.85},  {Shape::Flower, Stacking::Brick, 0.85},
    {Shape::Frame, Stacking::Tower, 0.9},        {Shape::Tree, Stacking::Brick, 0.85},
    {Shape::LetterT, Stacking::Tower, 0.9},      {Shape::Butterfly, Stacking::Pyramid, 0.85},
    {Shape::Disc, Stacking::Brick, 0.85},        {Shape::Spiral, Stacking::Tower, 0.95},
    {Shape::House, Stacking::Pyramid, 0.85},     {Shape::Saltire, Stacking::Tower, 0.9},
    {Shape::Hourglass, Stacking::Pyramid, 0.85}, {Shape::LetterU, Stacking::Tower, 0.9},
    {Shape::Arch, Stacking::Pyramid, 0.85},      {Shape::ArrowUp, Stacking::Brick, 0.85},
    {Shape::LetterE, Stacking::Tower, 0.9},      {Shape::Diamond, Stacking::Pyramid, 0.85},
    {Shape::LetterL, Stacking::Tower, 0.9},      {Shape::Heart, Stacking::Brick, 0.85},
    {Shape::LetterZ, Stacking::Tower, 0.9},      {Shape::Block, Stacking::Brick, 0.75},
    {Shape::Cross, Stacking::Brick, 0.85},
};

// Hand fixes after measuring; a field left empty keeps the curve's value.
struct Override {
  int level;
  std::optional<int> tiles;
  std::optional<int> layers;
  std::optional<int> pictures;
};

constexpr Override kOverrides[] = {
    {10, 24, 2, 4},  // the first breather: the player has just met two layers
    // Dense pyramids and sparse outlines that the greedy player found far harder than their neighbours.
    {69, {}, {}, 9},
    {75, {}, {}, 8},
    {77, {}, {}, 9},
    {108, {}, {}, 10},
    {129, {}, {}, 11},
    {131, {}, {}, 9},
    {139, {}, {}, 11},
    {199, {}, {}, 12},
    {204, {}, {}, 11},
    {219, {}, {}, 12},
    {294, {}, {}, 12},
    {299, {}, {}, 14},
};

// Towers past this level deal one picture fewer (see below).
constexpr int kTowerReliefFrom = 60;

int roundToTriples(double tiles) { return std::max(3, static_cast<int>(std::lround(tiles / 3.0)) * 3); }

}  // namespace

const char* stackingName(Stacking stacking) {
  switch (stacking) {
    case Stacking::Pyramid:
      return "pyramid";
    case Stacking::Brick:
      return "brick";
    case Stacking::Tower:
      return "tower";
  }
  return "?";
}

int picturesFor(const LevelPlan& plan, int tiles) {
  constexpr int kTilesPerPicture = 11;
  constexpr int kAlwaysAllowed = 6;  // small levels keep the pictures the curve gives them
  const int cap = std::max(kAlwaysAllowed, tiles / kTilesPerPicture);
  return std::clamp(std::min(plan.pictures, cap), 1, std::min(17, tiles / 3));
}

std::vector<LevelPlan> difficultyTable() {
  std::vector<LevelPlan> table;
  table.reserve(kLevelCount);
  constexpr int keyframes = static_cast<int>(std::size(kCurve));
  int k = 0;
  for (int level = 1; level <= kLevelCount; ++level) {
    while (k + 1 < keyframes && kCurve[k + 1].level <= level) ++k;
    const Keyframe& from = kCurve[k];
    const Keyframe& to = kCurve[std::min(k + 1, keyframes - 1)];
    const double t = to.level > from.level ? double(level - from.level) / (to.level - from.level) : 0.0;

    LevelPlan plan;
    plan.level = level;
    plan.layers = from.layers;
    double tiles = from.tiles + t * (to.tiles - from.tiles);
    int pictures = static_cast<int>(std::lround(from.pictures + t * (to.pictures - from.pictures)));
    if (level > 5) {
      const int step = level % 10;
      tiles *= kDecadeRamp[step];
      pictures += kDecadePictures[step];
      plan.breather = step == 0;
      if (plan.breather) plan.layers = std::max(2, plan.layers - 1);
    }
    plan.tiles = roundToTriples(tiles);
    plan.pictures = pictures;

    for (const auto& o : kOverrides) {
      if (o.level != level) continue;
      if (o.tiles) plan.tiles = *o.tiles;
      if (o.layers) plan.layers = *o.layers;
      if (o.pictures) plan.pictures = *o.pictures;
    }
    plan.pictures = std::clamp(plan.pictures, 1, std::min(17, plan.tiles / 3));

    const std::size_t firstCount = std::size(kFirstLooks);
    const Look look = level <= int(firstCount) ? kFirstLooks[level - 1]
                                               : kCycle[(level - firstCount - 1) % std::size(kCycle)];
    plan.shape = look.shape;
    plan.stacking = look.stacking;
    plan.shrink = look.shrink;
    // A tower's step aside lays each tile over a sliver of a second one; one picture fewer makes up for it
    // once the levels are big enough to feel it.
    if (plan.stacking == Stacking::Tower && level > kTowerReliefFrom) {
      plan.pictures = std::max(3, plan.pictures - 1);
    }

    // Big tiles while the heap is small, smaller ones once it needs the whole board.
    if (plan.tiles <= 30) {
      plan.tileWidth = 130, plan.tileHeight = 140;
    } else if (plan.tiles <= 90) {
      plan.tileWidth = 120, plan.tileHeight = 130;
    } else {
      plan.tileWidth = 110, plan.tileHeight = 120;
    }
    table.push_back(plan);
  }
  return table;
}

}  // namespace mervalo::levelgen
