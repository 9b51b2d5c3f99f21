// The game as its own program: what it says and how it exits when the command line cannot be run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/display_check.h"
#include "app/run_program.h"
#include "platform/sdl/scratch_dir.h"

namespace mervalo {
namespace {

namespace fs = std::filesystem;

class CommandLine : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(testing::gameBinary())) GTEST_SKIP() << "the game is not built in " << MERVALO_BINARY_DIR;
  }
  testing::ProgramRun run(std::vector<std::string> args,
                          std::vector<std::string> env = {"SDL_VIDEODRIVER=offscreen",
                                                          "SDL_AUDIODRIVER=dummy"}) {
    args.insert(args.begin(), testing::gameBinary().string());
    return testing::runProgram(args, env);
  }
  testing::ScratchDir scratch;
};

TEST_F(CommandLine, AScriptThatCannotBeReadIsRefusedBeforeTheGameStarts) {
  const fs::path data = scratch.path() / "data";
  struct Case {
    fs::path script;
    const char* says;
  };
  const Case cases[] = {
      {scratch.path(), "is a folder, not a file"},
      {scratch.path() / "missing.txt", "cannot read the script"},
  };
  for (const Case& c : cases) {
    const testing::ProgramRun r =
        run({"--headless", "--data-dir", data.string(), "--script", c.script.string()});
    EXPECT_EQ(r.status, 2) << c.script << "\n" << r.output;
    EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
    EXPECT_FALSE(fs::exists(data)) << "no game started, nothing saved";
  }
  std::ofstream(scratch.path() / "boot.txt") << "wait 1\n";
  const auto r =
      run({"--headless", "--data-dir", data.string(), "--script", (scratch.path() / "boot.txt").string()});
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("{\"t\":1.0}"), std::string::npos) << r.output;
}

TEST_F(CommandLine, AWindowWithNoDisplaySaysSoAtOnce) {
  const testing::ProgramRun bare = run({}, {});
  EXPECT_EQ(bare.status, 1) << bare.output;
  EXPECT_EQ(bare.output, kNoDisplayMessage);

  const testing::ProgramRun scripted =
      run({"--script", (scratch.path() / "boot.txt").string()}, {"HOME=" + scratch.path().string()});
  EXPECT_EQ(scripted.status, 1) << "a script without --headless still wants a window";
  EXPECT_EQ(scripted.output, kNoDisplayMessage);
  EXPECT_FALSE(fs::exists(scratch.path() / ".local")) << "nothing saved";
}

TEST_F(CommandLine, BadValuesOfTheDesktopHostsFlagsAreRefusedLikeOtherBadFlags) {
  struct Case {
    std::vector<std::string> flag;
    const char* says;  // nullptr: the game starts
  };
  const Case cases[] = {
      {{"--country", "JP"}, "--country takes LANG_ and two letters"},
      {{"--ads", "sx"}, "--ads takes the letters s, f and n, or manual"},
      {{"--attribution", "2"}, "--attribution takes 0, 1 or none"},
      {{"--country", "LANG_JP", "--attribution", "1", "--ads", "manual", "--debug-bridge"}, nullptr},
  };
  std::ofstream(scratch.path() / "wait.txt") << "wait 1\n";
  for (const Case& c : cases) {
    std::vector<std::string> args = {"--headless", "--data-dir", (scratch.path() / "data").string(),
                                     "--script", (scratch.path() / "wait.txt").string()};
    args.insert(args.end(), c.flag.begin(), c.flag.end());
    const testing::ProgramRun r = run(args);
    EXPECT_EQ(r.status, c.says ? 2 : 0) << c.flag[0] << "\n" << r.output;
    if (c.says) {
      EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
    }
  }
}

}  // namespace
}  // namespace mervalo
