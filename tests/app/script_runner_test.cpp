/*
 * Feeds short scripts to runScript over a target that is no game, and checks the answers, the exit
 * status and the calls that got through. The helper `run` turns a script into a status and a list
 * of parsed JSON lines, while RecordingTarget keeps its calls as text, so a test can compare what
 * was answered with what was carried out. The last test leaves the runner aside and checks which
 * paths openScriptFile opens and what it says about the others.
 */
#include "runtime/script_runner.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/sdl/scratch_dir.h"

namespace mervalo {
namespace {

// Records what the script asked for; "missing" paths fail like an absent node.
class RecordingTarget : public ScriptTarget {
 public:
  std::vector<std::string> calls;
  double t = 0;

  // The answer holds the total waited so far, not this wait alone: "wait 1" and then "wait 2"
  // answer t = 3.
  CommandResult wait(double s) override {
    t += s;
    calls.push_back("wait " + std::to_string(s));
    return CommandResult::of({{"t", t}});
  }
  CommandResult tap(const std::string& p) override {
    // Noted before the path is looked at, so a tap that fails still counts as a call; the test
    // that stops at an error relies on this.
    calls.push_back("tap " + p);
    if (p == "missing") return CommandResult::fail("node not found: missing");
    return CommandResult::ok();
  }
  CommandResult tapAt(float x, float y) override {
    // The casts cut the fraction, so 540.5 is noted as 540. pointer() below keeps the fraction, as
    // six decimals.
    return record("tap-at " + std::to_string(static_cast<int>(x)) + " " +
                  std::to_string(static_cast<int>(y)));
  }
  // Back with nothing open: the game quits.
  CommandResult key(const std::string& name) override {
    calls.push_back("key " + name);
    return CommandResult::quit();
  }
  CommandResult tile(int id) override { return record("tile " + std::to_string(id)); }
  CommandResult play(int n) override { return record("play " + std::to_string(n)); }
  CommandResult drag(const std::string& p, float dx) override {
    return record("drag " + p + " " + std::to_string(static_cast<int>(dx)));
  }
  CommandResult pointer(Pointer kind, float x, float y) override {
    const char* name = kind == Pointer::Down ? "down" : kind == Pointer::Move ? "move" : "up";
    return record(std::string("pointer ") + name + " " + std::to_string(x) + " " + std::to_string(y));
  }
  CommandResult turn(int step) override { return record("turn " + std::to_string(step)); }
  CommandResult host(const std::string& m, const std::string& a) override {
    return record("host " + m + "|" + a);
  }
  CommandResult pause() override { return record("pause"); }
  CommandResult resume() override { return record("resume"); }
  // This one, shot, log and hostCalls give a fixed kind of answer and add nothing to `calls`, so a
  // test sees them in the output alone.
  CommandResult state() override { return CommandResult::of({{"scene", "Main"}}); }
  CommandResult tree(const std::string& p) override { return record("tree " + p); }
  CommandResult shot(const std::string& f) override { return CommandResult::of({{"shot", f}}); }
  CommandResult log() override { return CommandResult::of({{"log", nlohmann::json::array()}}); }
  CommandResult hostCalls() override { return CommandResult::of({{"calls", nlohmann::json::array()}}); }

 private:
  // For commands whose arguments are all a test needs to see: notes the text and answers ok.
  CommandResult record(std::string c) {
    calls.push_back(std::move(c));
    return CommandResult::ok();
  }
};

struct RunResult {
  int status;
  std::vector<nlohmann::json> lines;
};

RunResult run(RecordingTarget& target, const std::string& script) {
  std::istringstream in(script);
  std::ostringstream out;
  // The script runs to its end here, while r is being built, so `out` is complete before it is
  // split into answers below.
  RunResult r{runScript(target, in, out), {}};
  std::istringstream answers(out.str());
  // parse() throws on text that is not JSON, so a stray line in the output fails the test that ran
  // the script.
  for (std::string line; std::getline(answers, line);) r.lines.push_back(nlohmann::json::parse(line));
  return r;
}

TEST(ScriptRunner, AnswersEveryCommandWithOneJsonLineAndSkipsCommentsAndBlanks) {
  RecordingTarget target;
  // Seven lines, of which the comment, the empty line and the line of two spaces get no answer;
  // four are left.
  auto r = run(target, "# boot\n\nwait 2\n  \nstate\ntap Canvas/UIMain/btn_play\nshot out.png\n");
  EXPECT_EQ(r.status, 0);
  ASSERT_EQ(r.lines.size(), 4u);
  EXPECT_EQ(r.lines[0]["t"], 2.0);
  EXPECT_EQ(r.lines[1]["scene"], "Main");
  EXPECT_EQ(r.lines[2]["ok"], true);
  EXPECT_EQ(r.lines[3]["shot"], "out.png");
}

TEST(ScriptRunner, StopsAtTheFirstErrorWithItsLineNumber) {
  RecordingTarget target;
  auto r = run(target, "wait 1\n# note\ntap missing\nwait 5\n");
  EXPECT_EQ(r.status, 1);
  ASSERT_EQ(r.lines.size(), 2u);
  EXPECT_EQ(r.lines[1]["line"], 3);
  EXPECT_EQ(r.lines[1]["error"], "node not found: missing");
  EXPECT_EQ(target.calls.size(), 2u) << "nothing after the error runs";
}

TEST(ScriptRunner, RejectsMalformedCommands) {
  // Unknown words, missing or extra arguments, text in place of a number, and numbers out of
  // range: a negative or endless wait, nan, a negative count, a far-off point, a turn of more than
  // one page.
  const char* cases[] = {
      "dance",
      "wait",
      "wait soon",
      "wait -1",
      "wait 1e9",
      "tap",
      "tap a b",
      "tile x",
      "play -3",
      "drag a",
      "drag a far",
      "state now",
      "shot",
      "host",
      "log more",
      "pause now",
      "resume 1",
      "wait nan",
      "tap-at",
      "tap-at 5",
      "tap-at 5 y",
      "tap-at 1 2 3",
      "key",
      "key back now",
      "pointer-down 5",
      "pointer-up x 1",
      "pointer-move 1 2 3",
      "pointer-down 1e9 0",
      "turn",
      "turn 2",
      "turn left",
  };
  for (const char* line : cases) {
    // This target fails for the path "missing" alone, which no case uses, so the error has to come
    // from the runner's own reading of the line.
    RecordingTarget target;
    auto r = run(target, std::string(line) + "\n");
    EXPECT_EQ(r.status, 1) << line;
    ASSERT_EQ(r.lines.size(), 1u) << line;
    EXPECT_TRUE(r.lines[0].contains("error")) << line;
    EXPECT_EQ(r.lines[0]["line"], 1) << line;
  }
}

TEST(ScriptRunner, PassesArgumentsThrough) {
  RecordingTarget target;
  // "host Ping" ends in a carriage return, which must not become part of the name, and its absent
  // argument arrives as an empty string. Points outside the canvas, such as -3 2000, are passed
  // on, not refused.
  auto r = run(target,
               "tile 17\nplay 0\ndrag Canvas/Pager -300\nhost OnAppsFlyerReturnStatus 1\nhost Ping\r\n"
               "tap-at 540.5 960\npointer-down 10.25 20\npointer-move -3 2000\npointer-up -1 -1\nturn -1\n"
               "turn 1\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(target.calls,
            (std::vector<std::string>{
                "tile 17", "play 0", "drag Canvas/Pager -300", "host OnAppsFlyerReturnStatus|1", "host Ping|",
                "tap-at 540 960", "pointer down 10.250000 20.000000", "pointer move -3.000000 2000.000000",
                "pointer up -1.000000 -1.000000", "turn -1", "turn 1"}));
}

TEST(ScriptRunner, AQuittingCommandEndsTheRunWithSuccessAfterItsAnswer) {
  RecordingTarget target;
  auto r = run(target, "wait 1\nkey back\nwait 5\n");
  // A quit stops the script early, as an error does, but the status stays 0 and the answer has no
  // error in it.
  EXPECT_EQ(r.status, 0);
  ASSERT_EQ(r.lines.size(), 2u);
  EXPECT_EQ(r.lines[1], (nlohmann::json{{"quit", true}}));
  EXPECT_EQ(target.calls, (std::vector<std::string>{"wait 1.000000", "key back"}));
}

TEST(ScriptRunner, OpensOnlyAScriptFileThatCanBeRead) {
  testing::ScratchDir dir;
  // The unnamed stream closes at the end of this statement, so the text is in the file before it
  // is opened for reading.
  std::ofstream(dir.file("boot.txt")) << "wait 1\n";
  struct Case {
    std::string path;
    std::string says;  // "" when it opens
  };
  // The message for a missing file names the path and then the system's own reason. Only the start
  // of that reason is compared.
  const Case cases[] = {
      {dir.file("boot.txt"), ""},
      {dir.path().string(), "is a folder, not a file"},
      {dir.file("missing.txt"), "cannot read the script " + dir.file("missing.txt") + ": No such file"},
  };
  for (const Case& c : cases) {
    std::string error;
    const auto in = openScriptFile(c.path, error);
    if (c.says.empty()) {
      ASSERT_TRUE(in) << error;
      std::string line;
      // Reading a line shows that the stream is returned at the start of the file, ready for use.
      EXPECT_TRUE(std::getline(*in, line));
      EXPECT_EQ(line, "wait 1");
    } else {
      EXPECT_FALSE(in) << c.path;
      EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
  }
}

}  // namespace
}  // namespace mervalo
