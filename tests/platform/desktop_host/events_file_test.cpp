/*
 * Checks the event log that the desktop host writes: one JSON object per line, holding the time,
 * the method and its arguments. One test appends a table of calls through EventsFile and reads the
 * file back with readLines, then opens the same path again to see that it grows. The other gives
 * it places that cannot be written and counts the complaints in MemoryLog.
 */
#include "platform/desktop_host/events_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/services/log_sink.h"
#include "platform/sdl/scratch_dir.h"

namespace mervalo {
namespace {

std::vector<nlohmann::json> readLines(const std::filesystem::path& file) {
  std::vector<nlohmann::json> lines;
  std::ifstream in(file);
  // Parsing throws on a line that is not whole JSON, so a raw line break inside an argument would
  // fail the test here.
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  return lines;
}

TEST(EventsFile, EachEventIsOneJsonLineWithItsTimeMethodAndArguments) {
  testing::ScratchDir dir;
  MemoryLog log;
  EventsFile events(dir.path() / "events.jsonl", log);
  struct Case {
    double t;
    std::string method;
    std::vector<HostArg> args;
    nlohmann::json expected;
  };
  // 0.1f must come back as 0.1, not as the float widened to 0.10000000149. The stray byte \xff
  // becomes the replacement character, and infinity, which JSON cannot hold, becomes null.
  const Case cases[] = {
      {0.5, "LogEvent", {std::string("mervalo_level_play7"), std::string()}, {"mervalo_level_play7", ""}},
      {12.0000011,
       "LogEventWithVersionCode",
       {std::string("mervalo_loading_timeout")},
       {"mervalo_loading_timeout"}},
      {13, "LogEventForTrackLuckBalance", {50, 0.1f}, {50, 0.1}},
      {14, "LogEventForTrackLevel", {300}, {300}},
      {15,
       "LogEvent",
       {std::string("q\"b\\s/\n\t\x01"), std::string("ü日本")},
       {"q\"b\\s/\n\t\x01", "ü日本"}},
      {16, "LogEvent", {std::string("bad \xff byte"), std::string()}, {"bad \xef\xbf\xbd byte", ""}},
      {17, "LogEventForTrackLuckBalance", {1, std::numeric_limits<float>::infinity()}, {1, nullptr}},
  };
  for (const Case& c : cases) events.append(c.t, c.method, c.args);

  // Read while events is still alive, so append must have put its lines in the file already.
  std::ifstream raw(dir.path() / "events.jsonl");
  std::string first;
  std::getline(raw, first);
  EXPECT_EQ(first, R"({"args":["mervalo_level_play7",""],"method":"LogEvent","t":0.5})");
  const auto lines = readLines(dir.path() / "events.jsonl");
  ASSERT_EQ(lines.size(), std::size(cases));
  for (size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i]["method"], cases[i].method) << i;
    EXPECT_EQ(lines[i]["args"], cases[i].expected) << i;
  }
  EXPECT_EQ(lines[1]["t"], 12.0) << "game time to the millisecond";
  EXPECT_TRUE(log.lines().empty());

  EventsFile again(dir.path() / "events.jsonl", log);
  again.append(1, "LogEventForTrackLevel", std::vector<HostArg>{1});
  EXPECT_EQ(readLines(dir.path() / "events.jsonl").size(), std::size(cases) + 1) << "appended, not replaced";
}

TEST(EventsFile, AFileThatCannotBeWrittenIsSaidOnceAndNothingStops) {
  testing::ScratchDir dir;
  const std::vector<HostArg> args = {std::string("mervalo_x"), std::string()};
  // A folder fails to open, /dev/full opens but refuses the bytes, and the last path has no parent
  // folder.
  for (const std::filesystem::path& place :
       {dir.path(), std::filesystem::path("/dev/full"), dir.path() / "missing" / "events.jsonl"}) {
    MemoryLog log;
    EventsFile events(place, log);
    for (int i = 0; i < 3; ++i) events.append(i, "LogEvent", args);
    ASSERT_EQ(log.lines().size(), 1u) << place;
    EXPECT_NE(log.lines()[0].find("Events cannot be written to " + place.string()), std::string::npos)
        << log.lines()[0];
  }
  MemoryLog log;
  EventsFile none(std::nullopt, log);
  none.append(0, "LogEvent", args);
  EXPECT_TRUE(log.lines().empty());
}

}  // namespace
}  // namespace mervalo
