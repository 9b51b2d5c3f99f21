// levelgen: writes the 300 level layouts and the currency table.
//   levelgen [--seed N] [--out DIR] [--summary] [--preview LEVEL]
// The same seed always writes the same files; the shipped ones come from the default seed.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "difficulty_table.h"
#include "engine/services/random.h"
#include "game/board/layout_rules.h"
#include "heap_builder.h"
#include "money_table.h"
#include "tiled_export.h"

namespace fs = std::filesystem;
using namespace mervalo;
using namespace mervalo::levelgen;

namespace {

constexpr std::uint64_t kDefaultSeed = 20240917;

// A preview of 0 means none was asked for; any other value also turns off every file write in
// main.
struct Options {
  std::uint64_t seed = kDefaultSeed;
  fs::path out = "assets/JSON";
  bool summary = false;
  int preview = 0;
};

// Gives up at the first unknown flag, missing value or bad number. The options may then be half
// filled, so the caller must not use them after false.
bool parseOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Steps i past the value it returns, so the loop does not read that value as a flag. At the
    // end of the arguments it gives nullptr and leaves i alone.
    auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    if (arg == "--seed") {
      const char* v = next();
      if (!v) return false;
      char* end = nullptr;
      options.seed = std::strtoull(v, &end, 10);
      // The parse stops at the first character that is no digit, so "12x" leaves end on the x and
      // is refused.
      if (*end != '\0') return false;
    } else if (arg == "--out") {
      const char* v = next();
      if (!v) return false;
      options.out = v;
    } else if (arg == "--summary") {
      options.summary = true;
    } else if (arg == "--preview") {
      const char* v = next();
      if (!v) return false;
      options.preview = std::atoi(v);
      // Text that is no number comes out of atoi as 0, which the lower bound refuses together with
      // a real 0, the value kept for no preview.
      if (options.preview < 1 || options.preview > kLevelCount) return false;
    } else {
      return false;
    }
  }
  return true;
}

// Outlines without a left-right symmetry may face either way.
bool mayMirror(Shape shape) {
  // L, E and Z are lopsided too but stay out of the list: mirrored, they would no longer read as
  // their letters.
  return shape == Shape::ArrowRight || shape == Shape::Stairs || shape == Shape::Moon;
}

// The heap seen from above, one character per quarter tile: how many layers lie on that spot.
void printPreview(const Heap& heap, const LevelPlan& plan) {
  // A tile reaches one half step to each side of its centre, hence the + 1: a centre at hx = 4 has
  // its edge at 5, and the picture is then 10 characters wide.
  int maxHx = 0, maxHy = 0;
  for (const auto& t : heap.tiles) {
    maxHx = std::max(maxHx, std::abs(t.hx) + 1);
    maxHy = std::max(maxHy, std::abs(t.hy) + 1);
  }
  std::cout << "level " << plan.level << ": " << shapeName(plan.shape) << ", " << stackingName(plan.stacking)
            << ", " << heap.tiles.size() << " tiles, " << heap.layers << " layers, " << plan.pictures
            << " pictures, open " << openAtStart(heap) << "\n";
  for (int cy = -maxHy; cy < maxHy; ++cy) {
    std::string line;
    for (int cx = -maxHx; cx < maxHx; ++cx) {
      int depth = 0;
      for (const auto& t : heap.tiles) {
        // Character cx stands for the half step from cx to cx + 1, so a tile at hx = 2 fills
        // columns 1 and 2. Nudges are left out, so a tower's layers are drawn squarely on top of
        // each other.
        if (cx >= t.hx - 1 && cx < t.hx + 1 && cy >= t.hy - 1 && cy < t.hy + 1) ++depth;
      }
      line += depth == 0 ? '.' : static_cast<char>('0' + depth);
    }
    std::cout << line << "\n";
  }
}

bool writeFile(const fs::path& path, const std::string& text) {
  // Binary mode keeps line ends as they are on every platform. A failed open marks the stream as
  // failed, the write then does nothing, and the check below reports both cases.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!parseOptions(argc, argv, options)) {
    std::cerr << "usage: levelgen [--seed N] [--out DIR] [--summary] [--preview LEVEL]\n";
    return 2;
  }
  // One generator serves all levels in table order, so each level's draws depend on how many were
  // made before it.
  Random random(options.seed);
  const auto table = difficultyTable();
  if (!options.preview) {
    // With an error code the call reports a failure instead of throwing; a directory that already
    // exists is no error.
    std::error_code ec;
    fs::create_directories(options.out, ec);
    if (ec) {
      std::cerr << "levelgen: cannot create " << options.out << ": " << ec.message() << "\n";
      return 1;
    }
  }
  if (options.summary) std::cout << "level,tiles,planned,layers,pictures,shape,stacking,open,breather\n";

  bool ok = true;
  for (const auto& plan : table) {
    // Draw for every level whether used or not, so one level's style never shifts another's.
    const bool mirror = random.range(0, 1) == 1;
    // The order and number of draws per level are part of the output: one more, or a swap, changes
    // the files for the same seed.
    ExportStyle style;
    style.valueAsString = random.range(0, 9) == 0;
    style.halfOffsetLayer1 = random.range(0, 9) == 0;

    Heap heap = buildHeap(plan);
    if (mirror && mayMirror(plan.shape)) {
      // Only hx changes sign. The nudges stay, so a mirrored tower still steps up and left like
      // the others. This comes before the preview, the layout and the open count, so all three see
      // the same heap.
      for (auto& t : heap.tiles) t.hx = -t.hx;
    }
    if (options.preview == plan.level) printPreview(heap, plan);
    // Takes the tiles really placed, not plan.tiles, because an outline that is too small leaves
    // the heap short of the plan.
    const int pictures = picturesFor(plan, static_cast<int>(heap.tiles.size()));
    const LevelInfoRoot layout = toLayout(heap, pictures);
    // A broken rule does not stop the run: the level is still written and the rest are checked, so
    // one run lists all violations and then exits with 1. A failed write ends the run at once.
    for (const auto& v : checkLayoutRules(layout)) {
      std::cerr << "level " << plan.level << ": " << v.message() << "\n";
      ok = false;
    }
    if (options.summary) {
      std::cout << plan.level << "," << layout.data.size() << "," << plan.tiles << "," << heap.layers << ","
                << pictures << "," << shapeName(plan.shape) << "," << stackingName(plan.stacking) << ","
                << openAtStart(heap) << "," << (plan.breather ? 1 : 0) << "\n";
    }
    if (!options.preview && !writeFile(options.out / (std::to_string(plan.level) + ".json"),
                                       tiledJson(layout, plan.level, style))) {
      std::cerr << "levelgen: cannot write level " << plan.level << "\n";
      return 1;
    }
  }

  // Built and checked in a preview run too, so a fault in it makes even a preview exit with 1.
  const auto money = moneyTable(kLevelCount);
  if (const auto fault = moneyTableFault(money); !fault.empty()) {
    std::cerr << "levelgen: currency table: " << fault << "\n";
    ok = false;
  }
  if (!options.preview && !writeFile(options.out / "money.json", moneyJson(money))) {
    std::cerr << "levelgen: cannot write the currency table\n";
    return 1;
  }
  return ok ? 0 : 1;
}
