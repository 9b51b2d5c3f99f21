// Energy across restarts of the real game in the scripted mode, against tools/timeserver with a clock the
// test sets: each run's server answers the time the world has reached when that run starts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "app/run_program.h"
#include "app/time_server_process.h"
#include "engine/services/log_sink.h"
#include "platform/curl/closed_port.h"
#include "platform/sdl/scratch_dir.h"
#include "platform/sqlite/sqlite_prefs_store.h"

namespace mervalo {
namespace {

namespace fs = std::filesystem;
using testing::TimeServerProcess;

constexpr std::int64_t kT0 = 1'700'000'000'000;  // the server's time when the first run asks
constexpr std::int64_t kMinute = 60'000;
constexpr std::int64_t kHour = 60 * kMinute;

// "MM:SS" in seconds; -1 for no countdown.
int secondsOf(const std::string& countdown) {
  if (countdown.size() != 5 || countdown[2] != ':') return -1;
  return std::atoi(countdown.substr(0, 2).c_str()) * 60 + std::atoi(countdown.substr(3).c_str());
}

class EnergyRestart : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const fs::path& binary : {testing::gameBinary(), testing::timeServerBinary()})
      if (!fs::exists(binary)) GTEST_SKIP() << binary << " is not built";
  }

  void prepare(const fs::path& dir, int spirit, std::int64_t stamp) {
    MemoryLog log;
    auto store = SqlitePrefsStore::open(dir, log);
    store->setInt("Spirit", spirit);
    store->setString("LocalTime", std::to_string(stamp));
  }
  std::map<std::string, PrefValue, std::less<>> stored(const fs::path& dir) {
    MemoryLog log;
    return SqlitePrefsStore::open(dir, log)->snapshot();
  }

  // One start of the game over `dir`, until the script ends; its answers in order.
  std::vector<nlohmann::json> play(const fs::path& dir, const std::string& server, const std::string& script,
                                   std::chrono::seconds limit = std::chrono::seconds(150)) {
    const fs::path file = scratch.path() / "script.txt";
    std::ofstream(file) << script;
    std::vector<std::string> args = {
        testing::gameBinary().string(), "--headless", "--data-dir", dir.string(), "--script", file.string()};
    if (!server.empty()) args.insert(args.end(), {"--time-server", server});
    const auto run = testing::runProgram(args, {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy"}, limit);
    EXPECT_EQ(run.status, 0) << run.output;
    std::vector<nlohmann::json> answers;
    std::istringstream lines(run.output);
    for (std::string line; std::getline(lines, line);)
      if (!line.empty() && line.front() == '{') answers.push_back(nlohmann::json::parse(line));
    return answers;
  }
  // The state at the end of a run that waits `seconds`.
  nlohmann::json stateAfter(const fs::path& dir, std::int64_t serverTime, double seconds) {
    TimeServerProcess server({"--fixed", std::to_string(serverTime)});
    EXPECT_FALSE(server.url().empty()) << server.said();
    const auto answers = play(dir, server.url(), "wait " + std::to_string(seconds) + "\nstate\n");
    return answers.empty() ? nlohmann::json::object() : answers.back();
  }

  testing::ScratchDir scratch;
};

// Quitting and starting again gives the count and the countdown (within a second) that staying in gives,
// when the server's clock moved on by the time that passed.
TEST_F(EnergyRestart, ARestartShowsWhatStayingInShows) {
  struct Run {
    double play;    // seconds of play in this run
    double offFor;  // seconds until the next start
  };
  struct Case {
    const char* name;
    int spirit;
    std::int64_t age;  // of the stored stamp when the first run asks the server
    std::vector<Run> runs;
    int wantSpirit;
    const char* wantCountdown;  // staying in, within a second
  };
  const Case cases[] = {
      // the unit of the countdown moves the stamp, so the restart does not pay that hour again
      {"0, 10 min old; a unit in play, restart a minute later",
       0,
       10 * kMinute,
       {{3100, 60}, {12, 0}},
       1,
       "57:09"},
      // the catch-up keeps the part of an hour beyond its units
      {"2, 2 h 10 min 30 s old; restart a minute later",
       2,
       2 * kHour + 10 * kMinute + 30 * 1000,
       {{12, 60}, {12, 0}},
       4,
       "48:07"},
      {"4, 10 min old; restarted after half an hour", 4, 10 * kMinute, {{1800, 300}, {1500, 0}}, 5, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path stayDir = scratch.path() / "stay", restartDir = scratch.path() / "restart";
    fs::remove_all(stayDir);
    fs::remove_all(restartDir);
    prepare(stayDir, c.spirit, kT0 - c.age);
    prepare(restartDir, c.spirit, kT0 - c.age);

    double world = 0;  // seconds since the first run asked the server
    nlohmann::json restarted;
    for (const Run& run : c.runs) {
      restarted = stateAfter(restartDir, kT0 + static_cast<std::int64_t>(world * 1000), run.play);
      world += run.play + run.offFor;
    }
    const nlohmann::json stayed = stateAfter(stayDir, kT0, world);

    ASSERT_TRUE(stayed.contains("spirit") && restarted.contains("spirit"));
    EXPECT_EQ(stayed["spirit"], c.wantSpirit);
    EXPECT_EQ(restarted["spirit"], c.wantSpirit);
    const std::string stayCountdown = stayed["countdown"], restartCountdown = restarted["countdown"];
    EXPECT_LE(std::abs(secondsOf(stayCountdown) - secondsOf(c.wantCountdown)), 1) << stayCountdown;
    EXPECT_LE(std::abs(secondsOf(restartCountdown) - secondsOf(stayCountdown)), 1)
        << restartCountdown << " after restarts, " << stayCountdown << " staying in";
  }
}

// Whatever goes wrong with the time server, the stored count and stamp stay as they were, and the log says
// what happened in one line.
TEST_F(EnergyRestart, ServerFaultsChangeNothingStoredAndLogOneLine) {
  struct Case {
    std::vector<std::string> flags;
    const char* says;  // part of the one line in the log
  };
  const Case cases[] = {
      {{"--status", "500"}, "HTTP status 500"},
      {{"--code", "7", "--errmsg", "busy"}, "Server Error: busy"},
      {{"--bad-json"}, "Time reply ignored: reply is not JSON"},
      {{"--pad", "200000"}, "reply too large"},
      {{"--data", "12ab"}, "Time reply ignored: \"data\" is not a server time in milliseconds: 12ab"},
      // the game's HTTP client gives a request 10 s; this one waits the longest of the table
      {{"--delay", "10500"}, "timed out"},
  };
  const std::string script = "wait 12\nlog\nstate\n";
  const std::int64_t stamp = kT0 - 3 * kHour;

  // What a run against a healthy server logs, which every fault adds its one line to.
  const fs::path healthyDir = scratch.path() / "healthy";
  prepare(healthyDir, 2, stamp);
  std::set<std::string> usual;
  {
    TimeServerProcess server({"--fixed", std::to_string(kT0)});
    const auto answers = play(healthyDir, server.url(), script);
    ASSERT_EQ(answers.size(), 3u);
    for (const auto& line : answers[1]["log"]) usual.insert(line.get<std::string>());
    EXPECT_EQ(answers[2]["spirit"], 5) << "the catch-up a healthy server allows";
  }

  for (const Case& c : cases) {
    SCOPED_TRACE(c.says);
    const fs::path dir = scratch.path() / "fault";
    fs::remove_all(dir);
    prepare(dir, 2, stamp);
    std::vector<std::string> flags = {"--fixed", std::to_string(kT0)};
    flags.insert(flags.end(), c.flags.begin(), c.flags.end());
    TimeServerProcess server(flags);
    ASSERT_FALSE(server.url().empty()) << server.said();
    const auto answers = play(dir, server.url(), script);
    ASSERT_EQ(answers.size(), 3u);

    std::vector<std::string> added;
    for (const auto& line : answers[1]["log"])
      if (!usual.count(line)) added.push_back(line);
    ASSERT_EQ(added.size(), 1u) << answers[1].dump();
    EXPECT_NE(added.front().find(c.says), std::string::npos) << added.front();

    EXPECT_EQ(answers[2]["spirit"], 2);
    EXPECT_EQ(answers[2]["countdown"].get<std::string>().substr(0, 3), "59:") << "the run's own countdown";
    const auto prefs = stored(dir);
    EXPECT_EQ(prefs.at("Spirit"), PrefValue(2));
    EXPECT_EQ(prefs.at("LocalTime"), PrefValue(std::to_string(stamp)));
  }
}

// With no server reply at all, energy still comes back while the game runs, from the start.
TEST_F(EnergyRestart, WithoutAServerReplyEnergyComesBackWhileTheGameRuns) {
  testing::ClosedPort closed;
  ASSERT_GT(closed.port(), 0);
  struct Case {
    const char* name;
    std::string server;
  };
  std::vector<Case> cases = {{"unreachable", "http://127.0.0.1:" + std::to_string(closed.port())}};
  if (std::string(MERVALO_TIME_SERVER).empty()) cases.push_back({"none configured", ""});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path dir = scratch.path() / "offline";
    fs::remove_all(dir);
    prepare(dir, 0, kT0 - 30 * kMinute);
    // Two hours are two units; the model's tables cover the way up to five.
    const auto answers = play(dir, c.server, "wait 12\nstate\nwait 7200\nstate\n");
    ASSERT_EQ(answers.size(), 4u);
    EXPECT_EQ(answers[1]["spirit"], 0);
    EXPECT_EQ(answers[1]["countdown"].get<std::string>().substr(0, 3), "59:");
    EXPECT_EQ(answers[3]["spirit"], 2);
    EXPECT_EQ(answers[3]["countdown"].get<std::string>().substr(0, 3), "59:");
    // Each unit moved the stamp an hour; nothing came from the device's clock.
    EXPECT_EQ(stored(dir).at("LocalTime"), PrefValue(std::to_string(kT0 - 30 * kMinute + 2 * kHour)));
  }
}

}  // namespace
}  // namespace mervalo
