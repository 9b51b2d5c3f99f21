#include "heap_builder.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "game/board/board_geometry.h"
#include "game/board/layout_rules.h"

namespace mervalo::levelgen {
namespace {

// The heap lies inside the board's panel, clear of its rim; half-tile steps go out from its centre.
constexpr LayoutArea kArea = kPanelInside;
constexpr int kCentreX = (kArea.minX + kArea.maxX) / 2;
constexpr int kCentreY = (kArea.minY + kArea.maxY) / 2;

struct Grid {
  int maxHx = 0;  // |hx| <= maxHx keeps the whole tile inside the panel
  int maxHy = 0;
};

// Where a floor sits off the half-tile grid: a tower's layers climb, centred on the outline.
struct Nudge {
  int x = 0;
  int y = 0;
};

// The steps alternate between up and left, so a tile overlaps at most two tiles of the layer below it.
Nudge nudgeFor(const LevelPlan& plan, int floor) {
  if (plan.stacking != Stacking::Tower) return {};
  const int last = std::max(0, plan.layers - 1);
  auto stepsLeft = [](int f) { return f / 2; };
  auto stepsUp = [](int f) { return (f + 1) / 2; };
  return {(stepsLeft(last) * kTowerStepX) / 2 - stepsLeft(floor) * kTowerStepX,
          (stepsUp(last) * kTowerStepY) / 2 - stepsUp(floor) * kTowerStepY};
}

// The largest nudge any floor of the plan gets, which the grid keeps clear of the board's edge.
Nudge widestNudge(const LevelPlan& plan) {
  Nudge widest;
  for (int f = 0; f < plan.layers; ++f) {
    const Nudge n = nudgeFor(plan, f);
    widest.x = std::max(widest.x, std::abs(n.x));
    widest.y = std::max(widest.y, std::abs(n.y));
  }
  return widest;
}

Grid gridFor(int width, int height, Nudge room = {}) {
  return {((kArea.maxX - kArea.minX) / 2 - width / 2 - room.x) / (width / 2),
          ((kArea.maxY - kArea.minY) / 2 - height / 2 - room.y) / (height / 2)};
}

// One layer as a bitmap over the half-tile grid.
class Floor {
 public:
  explicit Floor(const Grid& g) : g_(g), cells_((2 * g.maxHx + 1) * (2 * g.maxHy + 1), false) {}
  bool has(int hx, int hy) const {
    if (std::abs(hx) > g_.maxHx || std::abs(hy) > g_.maxHy) return false;
    return cells_[index(hx, hy)];
  }
  void set(int hx, int hy) {
    cells_[index(hx, hy)] = true;
    ++count_;
  }
  int count() const { return count_; }

 private:
  int index(int hx, int hy) const { return (hy + g_.maxHy) * (2 * g_.maxHx + 1) + hx + g_.maxHx; }
  Grid g_;
  std::vector<bool> cells_;
  int count_ = 0;
};

// A tile must lie over at least one tile of the layer below; the outline, shrinking upwards, does the rest.
bool rests(Stacking stacking, const Floor& below, int hx, int hy) {
  switch (stacking) {
    case Stacking::Pyramid:
      return below.has(hx - 1, hy - 1) || below.has(hx + 1, hy - 1) || below.has(hx - 1, hy + 1) ||
             below.has(hx + 1, hy + 1);
    case Stacking::Brick:
      return below.has(hx - 1, hy) || below.has(hx + 1, hy);
    case Stacking::Tower:
      return below.has(hx, hy);
  }
  return false;
}

// Parity of the positions on floor f, given the bottom's parity.
int parityX(Stacking stacking, int base, int f) {
  return stacking == Stacking::Tower ? base : (base + f) % 2;
}
int parityY(Stacking stacking, int base, int f) {
  return stacking == Stacking::Pyramid ? (base + f) % 2 : base;
}

bool sameParity(int value, int parity) { return ((value % 2) + 2) % 2 == parity; }

std::vector<HeapTile> heapAt(const LevelPlan& plan, const Grid& g, double scale, int px, int py) {
  std::vector<HeapTile> tiles;
  std::vector<Floor> floors;
  for (int f = 0; f < plan.layers; ++f) {
    Floor floor(g);
    const double size = scale * std::pow(plan.shrink, f);
    const Nudge nudge = nudgeFor(plan, f);
    for (int hy = -g.maxHy; hy <= g.maxHy; ++hy) {
      if (!sameParity(hy, parityY(plan.stacking, py, f))) continue;
      for (int hx = -g.maxHx; hx <= g.maxHx; ++hx) {
        if (!sameParity(hx, parityX(plan.stacking, px, f))) continue;
        const double u = hx / ((g.maxHx + 1) * size);
        const double v = hy / ((g.maxHy + 1) * size);
        if (!shapeContains(plan.shape, u, v)) continue;
        if (f > 0 && !rests(plan.stacking, floors.back(), hx, hy)) continue;
        floor.set(hx, hy);
        tiles.push_back({hx, hy, f, nudge.x, nudge.y});
      }
    }
    if (floor.count() == 0) break;
    floors.push_back(std::move(floor));
  }
  return tiles;
}

int floorsOf(const std::vector<HeapTile>& tiles) {
  int top = -1;
  for (const auto& t : tiles) top = std::max(top, t.floor);
  return top + 1;
}

// The board's covering test for two tiles of one size: the rectangles overlap, touching edges do not count.
bool overlaps(const HeapTile& a, const HeapTile& b, int width, int height) {
  const int dx = (a.hx - b.hx) * width / 2 + a.nudgeX - b.nudgeX;
  const int dy = (a.hy - b.hy) * height / 2 + a.nudgeY - b.nudgeY;
  return std::abs(dx) < width && std::abs(dy) < height;
}

bool isOpen(const std::vector<HeapTile>& tiles, const HeapTile& t, int width, int height) {
  for (const auto& o : tiles) {
    if (o.floor == t.floor + 1 && overlaps(o, t, width, height)) return false;
  }
  return true;
}

// Removes open tiles from the outside in, mirror pairs together, so the outline stays symmetric.
void trimTo(std::vector<HeapTile>& tiles, int wanted, const Grid& g, int width, int height) {
  auto distance = [&](const HeapTile& t) {
    const double u = double(t.hx) / (g.maxHx + 1);
    const double v = double(t.hy) / (g.maxHy + 1);
    return u * u + v * v;
  };
  auto removeAt = [&](const HeapTile& t) {
    tiles.erase(std::find_if(tiles.begin(), tiles.end(), [&](const HeapTile& o) {
      return o.hx == t.hx && o.hy == t.hy && o.floor == t.floor;
    }));
  };
  while (static_cast<int>(tiles.size()) > wanted) {
    const int need = static_cast<int>(tiles.size()) - wanted;
    std::vector<HeapTile> open;
    for (const auto& t : tiles) {
      if (isOpen(tiles, t, width, height)) open.push_back(t);
    }
    std::sort(open.begin(), open.end(), [&](const HeapTile& a, const HeapTile& b) {
      if (distance(a) != distance(b)) return distance(a) > distance(b);
      if (a.floor != b.floor) return a.floor > b.floor;
      if (a.hy != b.hy) return a.hy < b.hy;
      return a.hx < b.hx;
    });
    const HeapTile first = open.front();
    auto mirror = std::find_if(open.begin(), open.end(), [&](const HeapTile& o) {
      return o.hx == -first.hx && o.hy == first.hy && o.floor == first.floor;
    });
    auto centre = std::find_if(open.begin(), open.end(), [](const HeapTile& o) { return o.hx == 0; });
    if (need >= 2 && first.hx != 0 && mirror != open.end()) {
      const HeapTile pair = *mirror;
      removeAt(first);
      removeAt(pair);
    } else if (need % 2 == 1 && centre != open.end()) {
      removeAt(*centre);
    } else {
      removeAt(first);
    }
  }
}

}  // namespace

namespace {

// The closest heap the outline gives at this tile size: every bottom parity and scale is tried.
std::vector<HeapTile> closestHeap(const LevelPlan& plan, const Grid& g, long& bestScore) {
  std::vector<HeapTile> best;
  for (int px = 0; px < 2; ++px) {
    for (int py = 0; py < 2; ++py) {
      for (int step = 10; step <= 100; ++step) {
        auto tiles = heapAt(plan, g, step / 100.0, px, py);
        const int count = static_cast<int>(tiles.size());
        // Fewer layers than planned is the worst miss, then falling short, then overshooting.
        const long score = 100000L * (plan.layers - floorsOf(tiles)) +
                           (count >= plan.tiles ? count - plan.tiles : 5000 + plan.tiles - count);
        if (best.empty() || score < bestScore) {
          best = std::move(tiles);
          bestScore = score;
        }
      }
    }
  }
  return best;
}

// Smallest tiles that still show their pictures well.
constexpr int kSmallestWidth = 110;
constexpr int kSmallestHeight = 120;

}  // namespace

Heap buildHeap(const LevelPlan& plan) {
  // When the outline cannot hold the wanted tiles, the layers first shrink less, then the tiles get smaller.
  std::vector<HeapTile> best;
  long bestScore = 0;
  int width = plan.tileWidth, height = plan.tileHeight;
  LevelPlan sized = plan;
  for (;;) {
    for (double shrink = plan.shrink; shrink <= 1.0001 && (best.empty() || bestScore >= 5000);
         shrink += 0.05) {
      sized.shrink = shrink;
      long score = 0;
      auto tiles = closestHeap(sized, gridFor(sized.tileWidth, sized.tileHeight, widestNudge(sized)), score);
      if (best.empty() || score < bestScore) {
        best = std::move(tiles);
        bestScore = score;
        width = sized.tileWidth;
        height = sized.tileHeight;
      }
    }
    if (bestScore < 5000 || sized.tileWidth <= kSmallestWidth) break;
    sized.tileWidth = std::max(kSmallestWidth, sized.tileWidth - 10);
    sized.tileHeight = std::max(kSmallestHeight, sized.tileHeight - 10);
  }
  trimTo(best, std::min<int>(plan.tiles, static_cast<int>(best.size()) / 3 * 3),
         gridFor(width, height, widestNudge(plan)), width, height);
  return {best, floorsOf(best), width, height};
}

LevelInfoRoot toLayout(const Heap& heap, int pictures) {
  auto tiles = heap.tiles;
  std::sort(tiles.begin(), tiles.end(), [](const HeapTile& a, const HeapTile& b) {
    if (a.floor != b.floor) return a.floor < b.floor;
    if (a.hy != b.hy) return a.hy < b.hy;
    return a.hx < b.hx;
  });
  LevelInfoRoot layout;
  layout.TypeCount = pictures;
  for (const auto& t : tiles) {
    LevelInfoDataItem slot;
    slot.width = heap.width;
    slot.height = heap.height;
    slot.x = kCentreX - (t.hx * heap.width / 2 + t.nudgeX);  // the board's x runs right to left
    slot.y = kCentreY + t.hy * heap.height / 2 + t.nudgeY;
    slot.zOrder = heap.layers - 1 - t.floor;
    layout.data.push_back(slot);
  }
  return layout;
}

int openAtStart(const Heap& heap) {
  int open = 0;
  for (const auto& t : heap.tiles) open += isOpen(heap.tiles, t, heap.width, heap.height) ? 1 : 0;
  return open;
}

}  // namespace mervalo::levelgen
