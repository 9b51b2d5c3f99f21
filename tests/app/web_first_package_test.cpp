// The web page's two halves of the assets, as scripts/pack-web splits them, played on the desktop: the
// loading screen's first frame reads nothing the first package lacks, and the game goes on to the menu once
// the packs have come.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/services/log_sink.h"
#include "engine/services/prefs_store.h"
#include "game/shell/main.h"
#include "platform/files/streamed_files.h"
#include "platform/sdl/scratch_dir.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/text/font_text_rasterizer.h"
#include "runtime/runtime.h"

namespace mervalo {
namespace {

// Reads the whole file as raw bytes. A file that cannot be opened gives an empty string and no
// error here, so a missing file shows up only in the checks that callers make on the parsed or
// unpacked result.
std::string fileText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// `rfind(start, 0)` can match only at position 0, which makes it a prefix test; the same words
// further along a line do not count.
int linesStarting(const MemoryLog& log, const std::string& start) {
  return static_cast<int>(std::count_if(log.lines().begin(), log.lines().end(),
                                        [&](const std::string& line) { return line.rfind(start, 0) == 0; }));
}

TEST(WebFirstPackage, HoldsTheLoadingScreensFirstFrameAndThePacksTheRest) {
  testing::ScratchDir dir;
  const std::string command = "python3 " MERVALO_SOURCE_DIR "/scripts/pack-web --assets " MERVALO_SOURCE_DIR
                              "/assets --out " +
                              dir.path().string() + " > /dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  std::string error;
  const std::vector<StreamPack> packs = readStreamList(fileText(dir.path() / "first/web/stream.json"), error);
  ASSERT_FALSE(packs.empty()) << error;
  // Each file named in a pack goes into one list, which tells `StreamedFiles` what is not on disk
  // yet. The contents come only through `unpack` further down.
  std::vector<std::string> streamed;
  for (const StreamPack& pack : packs) streamed.insert(streamed.end(), pack.files.begin(), pack.files.end());

  MemoryLog log;
  StreamedFiles files(dir.path() / "first/assets", streamed, log);
  auto text = FontTextRasterizer::openComplete(files, "fonts", "the first package", error);
  ASSERT_TRUE(text) << error;
  auto renderer = SdlRenderer::createHeadless(files, log, 270, 480);
  ASSERT_TRUE(renderer);
  MemoryPrefsStore prefs;
  // The runtime gets bare pointers to these objects. They are declared before it, so they are
  // destroyed after it; keep that order.
  RuntimeServices services;
  services.renderer = renderer.get();
  services.text = text.get();
  services.prefs = &prefs;
  services.resources = &files;
  services.log = &log;
  services.seed = 3;
  services.today = {2026, 12, 23};
  auto runtime = Runtime::create(services, error);
  ASSERT_TRUE(runtime) << error;

  for (int frame = 0; frame < 3; ++frame) {
    runtime->step(1.0f / 60);
    runtime->draw();
  }
  EXPECT_EQ(linesStarting(log, "Read before it arrived"), 0)
      << "the first frame reads only the first package";
  EXPECT_EQ(linesStarting(log, "Texture not loaded"), 0);
  // Still on the loading screen, so the zero counts above are about its frames and not the menu's.
  ASSERT_NE(runtime->main().loading(), nullptr);

  // One pack at a time with a frame after each, so the game also runs while only part of the files
  // have come.
  for (const StreamPack& pack : packs) {
    ASSERT_TRUE(files.unpack(fileText(dir.path() / "packs" / pack.url), error)) << pack.url << ": " << error;
    runtime->step(1.0f / 60);
    runtime->draw();
  }
  EXPECT_TRUE(files.complete());
  // 720 steps of 1/60 are 12 seconds of game time, stepped without drawing.
  for (int frame = 0; frame < 12 * 60; ++frame) runtime->step(1.0f / 60);
  runtime->draw();
  // The message is evaluated only when the check fails, which is when there is an error to
  // dereference.
  EXPECT_FALSE(runtime->main().startupError().has_value()) << *runtime->main().startupError();
  EXPECT_EQ(runtime->main().loading(), nullptr) << "the menu is up";
  EXPECT_NE(runtime->main().menuScreen(), nullptr);
  // The log was not cleared, so these counts cover the whole run, the frames between packs
  // included.
  EXPECT_EQ(linesStarting(log, "Read before it arrived"), 0);
  EXPECT_EQ(linesStarting(log, "Texture not loaded"), 0);
}

}  // namespace
}  // namespace mervalo
