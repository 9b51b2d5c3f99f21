/*
 * Checks files that reach an assets folder in packs while the program is already running. A
 * StreamedFiles starts with the list of paths still to come; unpack writes a pack's files into the
 * folder and takes them off that list, which arriving, complete and read then reflect. The last
 * test covers the JSON list that names the packs and their files.
 */
#include "platform/files/streamed_files.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/services/log_sink.h"
#include "platform/sdl/scratch_dir.h"

namespace mervalo {
namespace {

// Each file is its path, a newline, its size in decimal, a newline and then the raw bytes, with
// nothing after them: {"JSON/1.json", "one"} gives "JSON/1.json\n3\none". The size alone tells
// where the next path starts.
std::string pack(const std::vector<std::pair<std::string, std::string>>& files) {
  std::string out;
  for (const auto& [path, bytes] : files) out += path + "\n" + std::to_string(bytes.size()) + "\n" + bytes;
  return out;
}

class StreamedFilesTest : public ::testing::Test {
 protected:
  StreamedFilesTest() {
    std::filesystem::create_directories(dir.path() / "text");
    std::ofstream(dir.path() / "text/catalog.json") << "{}";
  }
  // The order matters: files is built from dir and log, so both must be declared before it.
  testing::ScratchDir dir;
  MemoryLog log;
  StreamedFiles files{dir.path(), {"JSON/1.json", "JSON/12.json", "fonts/Thai.ttf"}, log};
};

TEST_F(StreamedFilesTest, WhatIsStillToComeIsArrivingByFileOrByTheStartOfItsPath) {
  struct Case {
    const char* path;
    bool arriving;
  };
  for (const Case& c : {Case{"", true}, Case{"JSON/", true}, Case{"JSON/1", true}, Case{"JSON/12.json", true},
                        Case{"fonts/Thai.ttf", true}, Case{"fonts/Latin.ttf", false}, Case{"JSON/2", false},
                        Case{"text/catalog.json", false}, Case{"sound/", false}}) {
    EXPECT_EQ(files.arriving(c.path), c.arriving) << c.path;
  }
  // The path is given without its extension and still finds catalog.json.
  EXPECT_EQ(files.read("text/catalog"), "{}");
  EXPECT_EQ(files.read("JSON/1"), std::nullopt);
  EXPECT_EQ(files.read("JSON/1"), std::nullopt);
  EXPECT_EQ(log.lines(), std::vector<std::string>{"Read before it arrived: JSON/1"}) << "once a path";
}

TEST_F(StreamedFilesTest, APackWritesItsFilesAndTheyStopArriving) {
  std::string error;
  // The length of 3 is spelled out because the bytes begin with a zero, where a plain literal
  // would end. Zero, newline and 0xff must all come through unchanged.
  ASSERT_TRUE(
      files.unpack(pack({{"JSON/1.json", "{\"a\":1}"}, {"JSON/12.json", std::string("\0\n\xff", 3)}}), error))
      << error;
  EXPECT_EQ(files.read("JSON/1"), "{\"a\":1}");
  EXPECT_EQ(files.read("JSON/12.json"), std::string("\0\n\xff", 3));
  EXPECT_FALSE(files.arriving("JSON/"));
  EXPECT_TRUE(files.arriving(""));
  EXPECT_FALSE(files.complete());
  // A file of size 0 has arrived like any other and reads as an empty string, not as nullopt.
  ASSERT_TRUE(files.unpack(pack({{"fonts/Thai.ttf", ""}}), error)) << error;
  EXPECT_EQ(files.read("fonts/Thai.ttf"), "");
  EXPECT_TRUE(files.complete());
  EXPECT_FALSE(files.arriving(""));
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(StreamedFilesTest, ADamagedPackKeepsTheFilesBeforeTheFaultAndWritesNothingOutside) {
  struct Case {
    const char* name;
    std::string bytes;
  };
  const std::string whole = pack({{"JSON/1.json", "one"}});
  // Each case puts one good file before the fault. The first cut keeps 20 of the second entry's 21
  // characters: 15 for path, size and newlines, then 5 of the 6 bytes promised.
  const Case cases[] = {
      {"cut in its bytes", whole + pack({{"JSON/12.json", "twelve"}}).substr(0, 20)},
      {"cut in its size", whole + "JSON/12.json\n6"},
      {"size not a number", whole + "JSON/12.json\nsix\ntwelve"},
      {"a path above the assets", whole + pack({{"../JSON/12.json", "twelve"}})},
      {"an absolute path", whole + pack({{"/tmp/12.json", "twelve"}})},
  };
  for (const Case& c : cases) {
    // A new object each round, so one fault's state cannot carry into the next; the folder is
    // shared.
    StreamedFiles fresh{dir.path(), {"JSON/1.json", "JSON/12.json"}, log};
    std::string error;
    EXPECT_FALSE(fresh.unpack(c.bytes, error)) << c.name;
    EXPECT_FALSE(error.empty()) << c.name;
    EXPECT_FALSE(fresh.arriving("JSON/1.json")) << c.name;
    EXPECT_TRUE(fresh.arriving("JSON/12.json")) << c.name;
    // This is where "../JSON/12.json" would land if the path were followed.
    EXPECT_FALSE(std::filesystem::exists(dir.path().parent_path() / "JSON/12.json")) << c.name;
  }
}

TEST(StreamList, ReadsThePacksInOrderAndRefusesAnythingElse) {
  std::string error;
  const auto packs = readStreamList(
      R"({"packs":[{"url":"fonts.pack","files":["fonts/a.ttf"]},{"url":"data.pack","files":[]}]})", error);
  ASSERT_EQ(packs.size(), 2u) << error;
  EXPECT_EQ(packs[0].url, "fonts.pack");
  EXPECT_EQ(packs[0].files, std::vector<std::string>{"fonts/a.ttf"});
  EXPECT_EQ(packs[1].url, "data.pack");
  for (const char* bad :
       {"", "[]", R"({"packs":{}})", R"({"packs":[{"files":[]}]})",
        R"({"packs":[{"url":"a.pack","files":[1]}]})", R"({"packs":[{"url":2,"files":[]}]})"}) {
    // Cleared so that the message from the previous bad list cannot pass for this one's.
    error.clear();
    EXPECT_TRUE(readStreamList(bad, error).empty()) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
}

}  // namespace
}  // namespace mervalo
