// The layouts and the currency table in assets/ are what players get: every file loads, keeps the board's
// rules, and matches what the generator writes today.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include <unistd.h>

#include "engine/services/log_sink.h"
#include "game/board/layout_rules.h"
#include "game/data/public.h"
#include "game/data/read_json.h"
#include "platform/files/file_resources.h"

namespace mervalo {
namespace {

namespace fs = std::filesystem;

constexpr int kLevels = 300;

class ShippedData : public ::testing::Test {
 protected:
  void SetUp() override { reader.bind(&resources, log, pub); }

  // Every shipped layout in order, as start-up loads them; stops at the first that does not load.
  const std::vector<LevelInfoRoot>& loadAllLevels() {
    auto& levels = pub.LevelInfo;
    levels.clear();
    for (int n = 1; n <= kLevels; ++n) {
      const auto error = reader.loadLayout("JSON/" + std::to_string(n));
      if (error) {
        ADD_FAILURE() << error->message();
        break;
      }
    }
    return levels;
  }

  FileResources resources{fs::path(MERVALO_SOURCE_DIR) / "assets"};
  MemoryLog log;
  Public pub;
  ReadJSON reader;
};

TEST_F(ShippedData, EveryLayoutLoadsAndKeepsTheBoardRules) {
  const auto& levels = loadAllLevels();
  ASSERT_EQ(levels.size(), static_cast<std::size_t>(kLevels));
  for (int p = 0; p < kLevels; ++p) {
    SCOPED_TRACE("level " + std::to_string(p + 1));
    for (const auto& v : checkLayoutRules(levels[p])) ADD_FAILURE() << v.message();
    // One tile size per level reads best; the generator never mixes them.
    std::set<std::pair<int, int>> sizes;
    for (const auto& slot : levels[p].data) sizes.insert({slot.width, slot.height});
    EXPECT_EQ(sizes.size(), 1u);
  }
  // Position p is file p + 1: the first level is the small friendly one.
  EXPECT_LE(levels.front().data.size(), 12u);
  EXPECT_GE(levels.front().TypeCount, 3);  // a one-picture level teaches nothing
}

// The board's panel has a rim; a shipped heap lies inside it, as levelcheck demands.
TEST_F(ShippedData, EveryHeapLiesInsideThePanelClearOfItsRim) {
  const auto& levels = loadAllLevels();
  ASSERT_EQ(levels.size(), static_cast<std::size_t>(kLevels));
  for (int p = 0; p < kLevels; ++p) EXPECT_EQ(overTheRim(levels[p]), "") << "level " << p + 1;
}

// A tile lying exactly under one of the layer above cannot be seen at all: the board reads flat and the
// player is surprised by what turns up. Every covered tile must show an edge of at least a few units.
TEST_F(ShippedData, EveryCoveredTilePeeksOutFromUnderTheLayerAbove) {
  constexpr int kLeastPeek = 8;
  const auto& levels = loadAllLevels();
  ASSERT_EQ(levels.size(), static_cast<std::size_t>(kLevels));
  for (int p = 0; p < kLevels; ++p) {
    const auto& slots = levels[p].data;
    for (std::size_t a = 0; a < slots.size(); ++a) {
      for (std::size_t b = 0; b < slots.size(); ++b) {
        const auto& lower = slots[a];
        const auto& upper = slots[b];
        if (upper.zOrder + 1 != lower.zOrder) continue;
        const bool sameSpot =
            std::abs(upper.x - lower.x) < kLeastPeek && std::abs(upper.y - lower.y) < kLeastPeek;
        EXPECT_FALSE(sameSpot) << "level " << p + 1 << ": slot " << a << " (layer " << lower.zOrder << " at "
                               << lower.x << ", " << lower.y << ") hides under slot " << b << " at "
                               << upper.x << ", " << upper.y;
      }
    }
  }
}

TEST_F(ShippedData, CurrencyTableCoversEveryPayingLevelWithPositiveAmounts) {
  std::vector<MoreCountryMoney> rows;
  const auto error = reader.readMoney("JSON/money", rows);
  ASSERT_FALSE(error.has_value()) << error->message();
  ASSERT_GE(rows.size(), static_cast<std::size_t>(kLevels - 1));
  for (std::size_t p = 0; p < rows.size(); ++p) {
    EXPECT_EQ(rows[p].id, static_cast<int>(p) + 1);
    for (int c = 0; c < kCurrencyCount; ++c) {
      EXPECT_GT(rows[p].amounts[c], 0.0f) << "row " << p << " " << kCurrencyCodes[c];
    }
  }
}

std::string fileText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A table tuned without regenerating would ship stale levels.
TEST(ShippedLevels, MatchWhatTheGeneratorWritesWithTheDefaultSeed) {
  const fs::path generator = fs::path(MERVALO_BINARY_DIR) / "levelgen";
  if (!fs::exists(generator)) GTEST_SKIP() << "levelgen is not built in " << MERVALO_BINARY_DIR;
  std::string folder = "mervalo_levelgen_";
  folder += std::to_string(::getpid());
  const fs::path out = fs::temp_directory_path() / folder;
  fs::remove_all(out);
  // Both paths are ours (build folder and temp folder), quoted for the shell.
  std::string command = "'";
  command += generator.string();
  command += "' --out '";
  command += out.string();
  command += "'";
  ASSERT_EQ(std::system(command.c_str()), 0);
  const fs::path shipped = fs::path(MERVALO_SOURCE_DIR) / "assets" / "JSON";
  for (int n = 1; n <= kLevels; ++n) {
    const std::string name = std::to_string(n) + ".json";
    EXPECT_TRUE(fileText(out / name) == fileText(shipped / name))
        << name << " differs; run levelgen --out assets/JSON";
  }
  EXPECT_TRUE(fileText(out / "money.json") == fileText(shipped / "money.json"));
  fs::remove_all(out);
}

}  // namespace
}  // namespace mervalo
