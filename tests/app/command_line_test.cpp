// The game as its own program: what it says and how it exits when the command line cannot be run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/display_check.h"
#include "app/options.h"
#include "app/run_program.h"
#include "platform/sdl/scratch_dir.h"

namespace mervalo {
namespace {

namespace fs = std::filesystem;

// Runs the built game as a separate process and checks its exit status, its output and the files
// it leaves behind. The tests build an argument list, hand it to run(), and compare: 0 for a run
// that went through, 2 for a refused command line, 1 for a window with no display. Most runs are
// headless with a short script, so that they end by themselves. Scripts, recordings and data
// folders live in a scratch folder that belongs to the fixture.
class CommandLine : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip in SetUp also skips the test body, so a tree where only the tests were built reports
    // these as skipped rather than failed.
    if (!fs::exists(testing::gameBinary())) GTEST_SKIP() << "the game is not built in " << MERVALO_BINARY_DIR;
  }
  // The default environment gives SDL an offscreen screen and a silent sound device. A test that
  // wants a machine without a display passes its own list, which replaces both.
  testing::ProgramRun run(std::vector<std::string> args,
                          std::vector<std::string> env = {"SDL_VIDEODRIVER=offscreen",
                                                          "SDL_AUDIODRIVER=dummy"}) {
    // The program's own path goes in front, as its argument zero, so callers list only the flags.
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
    // The data folder is named but not created here. If it exists after the run, a game got as far
    // as saving, which a refused script must prevent.
    const testing::ProgramRun r =
        run({"--headless", "--data-dir", data.string(), "--script", c.script.string()});
    EXPECT_EQ(r.status, 2) << c.script << "\n" << r.output;
    EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
    EXPECT_FALSE(fs::exists(data)) << "no game started, nothing saved";
  }
  // The counterpart: the same flags and data folder with a readable script run through and exit 0.
  std::ofstream(scratch.path() / "boot.txt") << "wait 1\n";
  const auto r =
      run({"--headless", "--data-dir", data.string(), "--script", (scratch.path() / "boot.txt").string()});
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("{\"t\":1.0}"), std::string::npos) << r.output;
}

TEST_F(CommandLine, AWindowWithNoDisplaySaysSoAtOnce) {
  // Built by the game's own function from the same binary, scenario list and working folder, so
  // the output can be compared whole instead of by fragments.
  const std::string noDisplay = noDisplayMessage(
      testing::gameBinary().string(), bootScenarios(testing::gameBinary().parent_path()), fs::current_path());
  const testing::ProgramRun bare = run({}, {});
  EXPECT_EQ(bare.status, 1) << bare.output;
  EXPECT_EQ(bare.output, noDisplay);

  // HOME points into the scratch folder, so anything saved under the home folder would appear in
  // .local there, where the last check looks.
  const testing::ProgramRun scripted =
      run({"--script", (scratch.path() / "boot.txt").string()}, {"HOME=" + scratch.path().string()});
  EXPECT_EQ(scripted.status, 1) << "a script without --headless still wants a window";
  EXPECT_EQ(scripted.output, noDisplay);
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
    // A complete command line that would run on its own, so the outcome depends on the flags
    // appended after it.
    std::vector<std::string> args = {"--headless", "--data-dir", (scratch.path() / "data").string(),
                                     "--script", (scratch.path() / "wait.txt").string()};
    args.insert(args.end(), c.flag.begin(), c.flag.end());
    const testing::ProgramRun r = run(args);
    // A case with a message expects a refusal, status 2. One with nullptr expects the script to
    // run to its end, status 0.
    EXPECT_EQ(r.status, c.says ? 2 : 0) << c.flag[0] << "\n" << r.output;
    if (c.says) {
      EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
    }
  }
}

// Every refused flag exits 2, the command line's status (1 is a script's error); what the game only notes
// it says on standard error and plays on.
TEST_F(CommandLine, FlagsExitAndSayAsTheyShould) {
  struct Case {
    std::vector<std::string> flags;
    int status;
    const char* says;
  };
  // Both spellings are covered, the value as its own argument and after an equals sign. February
  // 30 is well formed but no real day, 0x0 lies below the 64 pixel limit and 9000x9000 above 8192.
  // The unknown country exits 0 because it is only noted.
  const Case cases[] = {
      {{"--date", "2026-02-30"}, 2, "--date takes a real day as YYYY-MM-DD"},
      {{"--date=tomorrow"}, 2, "--date takes a real day as YYYY-MM-DD"},
      {{"--size", "0x0"}, 2, "--size takes WxH, each side 64 to 8192 pixels"},
      {{"--size=9000x9000"}, 2, "--size takes WxH, each side 64 to 8192 pixels"},
      {{"--headless=yes"}, 2, "--headless takes no value"},
      {{"--country", "LANG_ZZ"}, 0, "--country LANG_ZZ is not a country the game has: it plays as America"},
      {{"--country=LANG_JP", "--size=540x960", "--seed=3"}, 0, "{\"t\":1.0}"},
  };
  std::ofstream(scratch.path() / "wait.txt") << "wait 1\n";
  for (const Case& c : cases) {
    std::vector<std::string> args = {"--headless", "--data-dir", (scratch.path() / "data").string(),
                                     "--script", (scratch.path() / "wait.txt").string()};
    args.insert(args.end(), c.flags.begin(), c.flags.end());
    const testing::ProgramRun r = run(args);
    EXPECT_EQ(r.status, c.status) << c.flags[0] << "\n" << r.output;
    EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
  }
  // No script and no --headless here: the version is printed and the program ends without needing
  // either, with nothing else in its output.
  const testing::ProgramRun version = run({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.output, versionText());
}

// The last `state` answer among a run's lines (its logs are mixed in).
nlohmann::json lastState(const std::string& output) {
  // Stays null if no state line is found, so a caller's check on the scene then fails instead of
  // reading an old value.
  nlohmann::json last;
  std::istringstream in(output);
  for (std::string line; std::getline(in, line);) {
    // Answers are JSON objects, one to a line, so a line that does not begin with a brace is a log
    // line.
    if (line.empty() || line[0] != '{') continue;
    // The false turns exceptions off: a log line that happens to begin with a brace comes back as
    // discarded and is skipped.
    const nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
    // Other answers are objects too, such as the time after a wait. The scene key picks out the
    // state, and a later one replaces an earlier one.
    if (!j.is_discarded() && j.contains("scene")) last = j;
  }
  return last;
}

TEST_F(CommandLine, ARecordedRunReplaysFromItsFileAlone) {
  const fs::path script = scratch.path() / "player.txt";
  const fs::path recording = scratch.path() / "game.txt";
  // Taps, tile picks, key presses and uneven waits are mixed so that the recording has to keep
  // each kind of input and its timing. The closing state is what the replay is measured against.
  std::ofstream(script) << "wait 12\ntap Canvas/UIMain/UI/btn_play\nwait 1\ntile 0\nwait 0.4\ntile 1\n"
                           "wait 0.5\nkey back\nwait 0.3\nkey back\nwait 0.25\nstate\n";
  const auto played = run({"--headless", "--data-dir", (scratch.path() / "a").string(), "--country",
                           "LANG_US", "--script", script.string(), "--record", recording.string()});
  ASSERT_EQ(played.status, 0) << played.output;
  const nlohmann::json end = lastState(played.output);
  ASSERT_EQ(end["scene"], "Game") << played.output;

  // Added by hand so that the replay also ends by printing its state.
  std::ofstream(recording, std::ios::app) << "state\n";
  // No seed, date or country here: the file's first line brings them.
  const auto replayed =
      run({"--headless", "--data-dir", (scratch.path() / "b").string(), "--script", recording.string()});
  ASSERT_EQ(replayed.status, 0) << replayed.output;
  // The entire state has to match, not just the tiles. Each run has its own data folder, so the
  // agreement cannot come from shared saves.
  EXPECT_EQ(lastState(replayed.output), end);

  // The command line wins over the file: another seed deals another board.
  const auto reseeded = run({"--headless", "--data-dir", (scratch.path() / "c").string(), "--seed", "77",
                             "--script", recording.string()});
  ASSERT_EQ(reseeded.status, 0) << reseeded.output;
  EXPECT_NE(lastState(reseeded.output)["tiles"], end["tiles"]);
}

TEST_F(CommandLine, ARecordingOverItsOwnScriptIsRefused) {
  const fs::path script = scratch.path() / "run.txt";
  std::ofstream(script) << "wait 1\n";
  // The recording path has an extra dot in the middle: it is spelled differently from the script's
  // path but names the same file, so comparing the two as text would not be enough to refuse it.
  const auto r = run({"--headless", "--data-dir", (scratch.path() / "d").string(), "--script",
                      script.string(), "--record", (scratch.path() / "." / "run.txt").string()});
  EXPECT_EQ(r.status, 2) << r.output;
  EXPECT_NE(r.output.find("would write over the script"), std::string::npos) << r.output;
  std::ifstream in(script);
  std::string line;
  // Opening a file for writing would already empty it, so the old first line shows the refusal
  // came before that.
  EXPECT_TRUE(std::getline(in, line) && line == "wait 1") << "the script is untouched";
}

}  // namespace
}  // namespace mervalo
