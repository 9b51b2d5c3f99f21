/*
 * Round-trips the remembered window size through its file, then feeds the reader text that is not
 * a valid size. Reading has no error channel: a missing, malformed or out-of-range size comes back
 * as nullopt.
 */
#include "app/window_size_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/headless_game.h"

namespace mervalo {
namespace {

namespace fs = std::filesystem;

TEST(WindowSizeFile, WrittenSizeReadsBackInAFolderMadeForIt) {
  // Two levels that may not exist yet, so the first write has to create the folder itself.
  const fs::path dir = testing::freshDataDir() / "not-yet";
  EXPECT_EQ(readWindowSize(dir), std::nullopt);
  ASSERT_EQ(writeWindowSize(dir, {720, 1280}), "");
  EXPECT_EQ(readWindowSize(dir), (WindowSize{720, 1280}));
  // A second write must replace the first size, not add to it.
  ASSERT_EQ(writeWindowSize(dir, {1920, 1080}), "");
  EXPECT_EQ(readWindowSize(dir), (WindowSize{1920, 1080}));
  EXPECT_FALSE(fs::exists(dir / "prefs.db")) << "nothing of the game's store";
  fs::remove_all(dir.parent_path());
}

// Each side may run from 64 to 8192, both included: 64x8192 passes, while 63 and 8193 are refused.
// The newline at the end is optional, but spaces, signs and trailing words are not accepted.
TEST(WindowSizeFile, AnythingButASizeReadsAsNone) {
  struct Case {
    const char* text;
    std::optional<WindowSize> size;
  };
  const Case cases[] = {
      {"540x960\n", WindowSize{540, 960}}, {"64x8192", WindowSize{64, 8192}},
      {"63x960\n", std::nullopt},          {"540x8193\n", std::nullopt},
      {"540 x 960\n", std::nullopt},       {"x960\n", std::nullopt},
      {"-540x960\n", std::nullopt},        {"", std::nullopt},
      {"540x960 tall\n", std::nullopt},
  };
  const fs::path dir = testing::freshDataDir();
  fs::create_directories(dir);
  for (const Case& c : cases) {
    // The temporary closes here, so the text is flushed before the read on the next line.
    std::ofstream(dir / kWindowSizeFile, std::ios::trunc) << c.text;
    EXPECT_EQ(readWindowSize(dir), c.size) << c.text;
  }
  // The file must go first, since a folder cannot be created under a name that is taken.
  fs::remove(dir / kWindowSizeFile);
  fs::create_directory(dir / kWindowSizeFile);  // a folder by that name is no size either
  EXPECT_EQ(readWindowSize(dir), std::nullopt);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace mervalo
