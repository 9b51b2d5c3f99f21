/*
 * Checks that input given to a recorder comes out as a script that plays back to the same end. The
 * first tests drive a ScriptRecorder directly and compare the text it writes with the commands and
 * waits expected. The later ones share a fixture with a temporary folder for the recording and the
 * saves. The main one plays a headless game through the menus and into a level, ends it, then
 * feeds the file to runScript in a second game and compares the final states. The last two cover
 * how uneven real time becomes whole frames and what an unwritable recording does.
 */
#include "runtime/script_recorder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "app/headless_game.h"
#include "app/options.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "runtime/game_script_target.h"
#include "runtime/script_runner.h"
#include "runtime/scripted_player.h"

namespace mervalo {
namespace {

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// What the recorder wrote after its two header lines.
std::vector<std::string> recorded(const std::function<void(ScriptRecorder&)>& input) {
  // The stream outlives the recorder, which is destroyed at the end of the inner block. A wait is
  // one line however many frames it spans, so the last one can be expected in the text only once
  // the recorder has gone.
  std::ostringstream out;
  {
    ScriptRecorder recorder(out, {"--seed", "5"});
    input(recorder);
  }
  std::vector<std::string> lines = linesOf(out.str());
  EXPECT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0], "# mervalo-flags: --seed 5");
  // The second header line is dropped without being compared, so its wording is not fixed here.
  lines.erase(lines.begin(), lines.begin() + 2);
  return lines;
}

// One frame() counts as a sixtieth of a second in the waits: 30 calls are written as "wait 0.5".
void frames(ScriptRecorder& r, int count) {
  for (int i = 0; i < count; ++i) r.frame();
}

TEST(ScriptRecorder_Lines, InputBecomesTheScriptedModesCommandsWithTheFramesBetween) {
  struct Case {
    const char* name;
    std::function<void(ScriptRecorder&)> input;
    std::vector<std::string> lines;
  };
  // Waits are seconds rounded to six decimals, with trailing zeros gone: 7 frames are 7 / 60 =
  // 0.116667 and 90 are 1.5. Inputs on one frame have no wait between them. The last case runs 24
  // * 3600 * 60 + 60 frames, one second more than a day, and expects that second as a wait of its
  // own.
  const Case cases[] = {
      {"a press and release on one frame and spot is a tap-at",
       [](ScriptRecorder& r) {
         frames(r, 30);
         r.pointerDown({540.5f, 960});
         r.pointerUp({540.5f, 960});
       },
       {"wait 0.5", "tap-at 540.5 960"}},
      {"a press held over frames is a pair",
       [](ScriptRecorder& r) {
         frames(r, 1);
         r.pointerDown({100, 200});
         frames(r, 7);
         r.pointerUp({100, 200});
         frames(r, 2);
       },
       {"wait 0.016667", "pointer-down 100 200", "wait 0.116667", "pointer-up 100 200", "wait 0.033333"}},
      {"a drag keeps every move at its frame",
       [](ScriptRecorder& r) {
         r.pointerDown({10, 10});
         r.pointerMove({12.25f, 10});
         r.frame();
         // This move and the release share a frame, so they follow each other with no wait, and
         // points outside the canvas are kept as they are.
         r.pointerMove({-4, 2000});
         r.pointerUp({-1, -1});
       },
       {"pointer-down 10 10", "pointer-move 12.25 10", "wait 0.016667", "pointer-move -4 2000",
        "pointer-up -1 -1"}},
      {"a release off the canvas is never a tap-at",
       [](ScriptRecorder& r) {
         r.pointerDown({-1, -1});
         r.pointerUp({-1, -1});
       },
       {"pointer-down -1 -1", "pointer-up -1 -1"}},
      {"back and page turns",
       [](ScriptRecorder& r) {
         frames(r, 60);
         r.back();
         r.turn(1);
         frames(r, 90);
         r.turn(-1);
       },
       {"wait 1", "key back", "turn 1", "wait 1.5", "turn -1"}},
      {"a pause and its resume",
       [](ScriptRecorder& r) {
         frames(r, 30);
         r.pause();
         r.resume();
         frames(r, 6);
       },
       {"wait 0.5", "pause", "resume", "wait 0.1"}},
      {"a press still held at the end is written",
       [](ScriptRecorder& r) {
         r.pointerDown({1, 2});
       },
       {"pointer-down 1 2"}},
      {"a day and more is split into the longest waits a script takes",
       [](ScriptRecorder& r) { frames(r, 24 * 3600 * 60 + 60); },
       {"wait 86400", "wait 1"}},
  };
  for (const Case& c : cases) EXPECT_EQ(recorded(c.input), c.lines) << c.name;
}

TEST(ScriptRecorder_Lines, EveryWaitReadsBackAsItsWholeFrames) {
  // Steps by one up to 2000, then by 997, which shares no factor with 60, so the larger counts
  // fall on many different fractions of a second. The largest is far below a day, so a single wait
  // is always expected.
  for (int count = 1; count <= 200000; count += (count < 2000 ? 1 : 997)) {
    const std::vector<std::string> lines = recorded([&](ScriptRecorder& r) { frames(r, count); });
    ASSERT_EQ(lines.size(), 1u);
    // The 5 skips "wait ". Six decimals are off by at most 0.0000005 s, or 0.00003 of a frame, so
    // rounding finds the count again: 0.016667 * 60 is 1.00002, one frame.
    const double seconds = std::stod(lines[0].substr(5));
    EXPECT_EQ(std::llround(seconds * 60), count) << lines[0];
  }
}

TEST(ScriptRecorder_Lines, FloatsReadBackExactly) {
  // Compared with no tolerance, since a coordinate passes through the file as text and must come
  // back as the same float. Six significant digits would not do: 1079.9999 would come back as
  // 1080.
  for (float v : {0.0f, 1.0f / 3, 540.5f, 1079.9999f, -1.0f, 123.456f, 1e-7f})
    EXPECT_EQ(static_cast<float>(std::stod(floatText(v))), v) << floatText(v);
}

TEST(ScriptRecorder_Header, OnlyTheFlagsThatSetUpTheGameAreTaken) {
  const std::string header =
      "# mervalo-flags: --seed 9 --data-dir /home/x --date 2026-01-02 --record /etc/passwd --country LANG_JP "
      "--script other --attribution 1 --assets /tmp --ads sf --size 540x960 --debug-bridge --headless";
  // A flag that is left out takes its value with it, so neither the paths nor the script name
  // remain. --debug-bridge stands alone in the result, as it has no value.
  EXPECT_EQ(
      scriptHeaderFlags(header),
      (std::vector<std::string>{"--seed", "9", "--date", "2026-01-02", "--country", "LANG_JP",
                                "--attribution", "1", "--ads", "sf", "--size", "540x960", "--debug-bridge"}));
  // The "# mervalo-flags:" start is what makes a header; a flag inside another comment is not
  // read.
  EXPECT_TRUE(scriptHeaderFlags("# just a comment --seed 4").empty());
  EXPECT_TRUE(scriptHeaderFlags("wait 1").empty());
}

// A game played by pointer input at known frames while it records; the file replayed headless on fresh
// saves must end in the same state.
class RecordAndReplay : public ::testing::Test {
 protected:
  void SetUp() override {
    // The recording and the saves of both games, in player and replayer, lie under this one
    // folder, so removing it clears them all.
    root = testing::freshDataDir();
    recording = root / "game.txt";
  }
  void TearDown() override { std::filesystem::remove_all(root); }

  void run(GameApp& app, int count) {
    // Calls frame() with exactly kFrame, so the number of frames played is known. The way through
    // advance(), fed with real time, has its own test below.
    for (int i = 0; i < count; ++i) app.frame(GameApp::kFrame);
  }
  // A finger on the point for `held` frames, drifting a little as a real one does.
  void press(GameApp& app, Vec2 at, int held) {
    app.pointerDown(at);
    // The move comes after the frame, so the last one shares its frame with the release. With held
    // = 3 the moves are at x, x + 0.5 and x; with held = 0 the loop is skipped and the press is a
    // plain down and up.
    for (int i = 0; i < held; ++i) {
      run(app, 1);
      app.pointerMove({at.x + 0.5f * static_cast<float>(i % 2), at.y});
    }
    app.pointerUp(at);
  }
  Vec2 centreOf(GameApp& app, const std::string& path) {
    const Node* node = app.scene().find(path);
    EXPECT_TRUE(node) << path;
    // A missing node marks the test as failed and gives the origin, so the caller goes on without
    // touching a null pointer.
    return node ? node->worldRect().center() : Vec2{};
  }

  std::filesystem::path root, recording;
};

TEST_F(RecordAndReplay, AReplayEndsInTheStateTheRecordedGameReached) {
  // These two outlive the first game, which ends with the block below, before its recording is
  // opened for the replay.
  nlohmann::json played;
  double playedFor = 0;
  {
    AppOptions options = testing::headlessOptions(root / "player", 0);
    options.seedGiven = false;  // the recording draws one and writes it down
    options.record = recording.string();
    auto app = testing::startHeadlessGame(options);
    ASSERT_TRUE(app);
    ASSERT_TRUE(app->recording());
    GameScriptTarget target(*app);
    run(*app, 12 * 60);
    // Through the level select: a page turn on, a swipe back, a press that became a drag; then play.
    press(*app, centreOf(*app, "Canvas/UIMain/UI/btn_level"), 3);
    run(*app, 6);
    EXPECT_TRUE(app->turnPage(1));
    run(*app, 20);
    const Vec2 from = centreOf(*app, "Canvas/UIMain/Level/PageView");
    app->pointerDown(from);
    // Twelve moves of 35 across and 0.25 down end 420 and 3 from the start, which is where the
    // finger lifts.
    for (int i = 1; i <= 12; ++i) {
      app->pointerMove({from.x + 35.0f * static_cast<float>(i), from.y + 0.25f * static_cast<float>(i)});
      run(*app, 1);
    }
    app->pointerUp({from.x + 420, from.y + 3});
    run(*app, 30);
    EXPECT_EQ(target.state().value["page"], 0) << "the swipe went back a page";
    // A finger on the first level's button that wanders off and comes back: the wander made it a drag of
    // the pages, so nothing starts. A replay that missed the moves would start the level here, and the
    // back and play below would then meet a board with its menu.
    const Vec2 level1 = centreOf(*app, "Canvas/UIMain/Level/PageView/Content/Page0/Level1");
    app->pointerDown(level1);
    run(*app, 2);
    app->pointerMove({level1.x + 30, level1.y});
    run(*app, 2);
    app->pointerMove(level1);
    app->pointerUp(level1);
    run(*app, 30);
    ASSERT_EQ(target.state().value["scene"], "Main");
    EXPECT_TRUE(app->backConsumed()) << "back to the menu";
    run(*app, 10);
    press(*app, centreOf(*app, "Canvas/UIMain/UI/btn_play"), 5);
    run(*app, 90);
    ASSERT_EQ(target.state().value["scene"], "Game");
    for (int picks = 0; picks < 7; ++picks) {
      // A copy taken before the press, so the loop below walks a list of tiles that the press
      // cannot change.
      const nlohmann::json state = target.state().value;
      const int id = scripted::choose(state);
      ASSERT_GE(id, 0);
      for (const auto& t : state["tiles"]) {
        if (t["id"] != id) continue;
        // Turns the tile's place in the state into a canvas point; x is mirrored and y is not. A
        // tile at 500, 300 is pressed at 890, 410.
        const Vec2 at{1390.0f - t["x"].get<float>(), 110.0f + t["y"].get<float>()};
        // Picks 0, 3 and 6 go down and up with no frame between, and so does pick 4, as 4 % 4 is
        // 0. Picks 1, 2 and 5 are held for 1, 2 and 1 frames, so the recording gets both taps and
        // pairs.
        if (picks % 3 == 0) {
          app->pointerDown(at);
          app->pointerUp(at);
        } else {
          press(*app, at, picks % 4);
        }
      }
      // The gap grows from 17 frames to 23, so a replay that loses or adds a frame is not hidden
      // by an even rhythm.
      run(*app, 17 + picks);
    }
    EXPECT_TRUE(app->backConsumed()) << "the in-game menu opens";
    run(*app, 40);
    EXPECT_TRUE(app->backConsumed()) << "and closes";
    run(*app, 33);
    // Taken 33 frames after the last input, so the frame counts agree at the end only if the
    // recording keeps the wait behind its last command.
    played = target.state().value;
    playedFor = app->time();
    EXPECT_EQ(played["scene"], "Game");
    EXPECT_GT(played["progress"].get<double>(), 0.0);
    EXPECT_FALSE(played["tray"].empty()) << "the first level has 9 tiles: one is left in the tray";
  }

  std::ifstream file(recording);
  std::string header;
  ASSERT_TRUE(std::getline(file, header));
  const std::vector<std::string> flags = scriptHeaderFlags(header);
  ASSERT_GE(flags.size(), 2u);
  EXPECT_EQ(flags[0], "--seed");
  for (const char* flag : {"--date", "--country", "--attribution", "--ads", "--size"})
    EXPECT_NE(std::find(flags.begin(), flags.end(), flag), flags.end()) << flag << " in " << header;
  // The header has been read already; the script is played from its first line, where the runner
  // skips the header as a comment.
  file.seekg(0);

  ParsedOptions parsed = parseOptions(flags);
  ASSERT_EQ(parsed.error, "");
  // What shapes the game comes from the header. The three fields set below are ones the header
  // does not carry, and the new data folder keeps the first game's saves out of the replay.
  AppOptions options = parsed.options;
  options.headless = true;
  options.dataDir = (root / "replayer").string();
  options.assetsDir = MERVALO_SOURCE_DIR "/assets";
  auto app = testing::startHeadlessGame(options);
  ASSERT_TRUE(app);
  GameScriptTarget target(*app);
  std::ostringstream answers;
  ASSERT_EQ(runScript(target, file, answers), 0) << answers.str();
  EXPECT_EQ(target.state().value, played);
  // Rounded to frame counts, so tiny differences in the floating-point times do not matter.
  EXPECT_EQ(std::llround(app->time() / GameApp::kFrame), std::llround(playedFor / GameApp::kFrame))
      << "the replay ran as many frames as the game did";
}

TEST_F(RecordAndReplay, TheWindowStepsARecordedGameInWholeFrames) {
  AppOptions options = testing::headlessOptions(root / "player", 3);
  options.record = recording.string();
  auto app = testing::startHeadlessGame(options);
  ASSERT_TRUE(app);
  // Time short of a frame is carried over: two steps of 0.010 make 0.020, past one frame of
  // 0.0167. The stall goes from 5 frames to 9, and the 0.001 after it adds none, which shows that
  // the rest of the two seconds was not kept.
  const std::pair<double, double> steps[] = {
      // real seconds since the last frame, game time after it
      {0.010, 0},        {0.010, 1 / 60.0}, {1 / 60.0, 2 / 60.0},
      {0.05, 5 / 60.0},  {2.0, 9 / 60.0},  // a stall: four frames at most, the rest dropped
      {0.001, 9 / 60.0},
  };
  for (auto [elapsed, after] : steps) {
    app->advance(elapsed);
    EXPECT_NEAR(app->time(), after, 1e-6) << elapsed;
  }
}

TEST_F(RecordAndReplay, ARecordingThatCannotBeWrittenStopsTheStart) {
  AppOptions options = testing::headlessOptions(root / "player", 3);
  options.record = (root / "no-such-folder" / "game.txt").string();
  std::string error;
  // The start itself fails, with the reason in `error`, instead of a game running on without its
  // recording.
  EXPECT_FALSE(GameApp::create(options, error));
  EXPECT_NE(error.find("cannot write the recording"), std::string::npos) << error;
}

}  // namespace
}  // namespace mervalo
