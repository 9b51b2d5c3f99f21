/*
 * Checks that replacing a file is all or nothing. replaceFile returns an empty string on success
 * and a message on failure; the tests then compare the file's bytes through readAll and the
 * folder's names through namesIn, which would show a temporary file left behind.
 */
#include "platform/files/replace_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>

#include "platform/files/file_size_limit.h"
#include "platform/sdl/scratch_dir.h"

namespace mervalo {
namespace {

namespace fs = std::filesystem;

std::string readAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  // Stream buffer iterators copy every byte, white space included; a file that cannot be opened
  // gives an empty string.
  return {std::istreambuf_iterator<char>(in), {}};
}

void writeAll(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

std::set<std::string> namesIn(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename().string());
  return names;
}

TEST(ReplaceFile, WritesANewFileAndReplacesAnOldOneWithNothingLeftBeside) {
  testing::ScratchDir dir;
  const fs::path target = dir.path() / "frame.png";
  EXPECT_EQ(replaceFile(target, "first"), "");
  EXPECT_EQ(readAll(target), "first");
  EXPECT_EQ(replaceFile(target, std::string(100000, 'x')), "");
  EXPECT_EQ(readAll(target), std::string(100000, 'x'));
  EXPECT_EQ(namesIn(dir.path()), std::set<std::string>{"frame.png"});
}

// Places it must not write to: each is refused or fails, and leaves the folder as it was.
TEST(ReplaceFile, RefusesWhatIsNotARegularFileAndReportsFailures) {
  struct Case {
    const char* name;
    void (*make)(const fs::path& dir);
    const char* target;
    const char* says;
  };
  // The link points at nothing, so a check that followed it would find no file there; the refusal
  // has to come from the link itself.
  const Case cases[] = {
      {"an empty folder", [](const fs::path& d) { fs::create_directory(d / "f"); }, "f",
       "not a regular file"},
      {"a symlink", [](const fs::path& d) { fs::create_symlink(d / "elsewhere", d / "link"); }, "link",
       "not a regular file"},
      {"a missing folder", [](const fs::path&) {}, "missing/frame.png", "No such file or directory"},
  };
  for (const Case& c : cases) {
    testing::ScratchDir dir;
    c.make(dir.path());
    // Taken after make, so that what it created counts as the folder's starting state.
    const std::set<std::string> before = namesIn(dir.path());
    const std::string error = replaceFile(dir.path() / c.target, "bytes");
    EXPECT_NE(error.find(c.says), std::string::npos) << c.name << ": " << error;
    EXPECT_EQ(namesIn(dir.path()), before) << c.name;
  }
  EXPECT_NE(replaceFile("/dev/null", "bytes"), "") << "a device is never replaced";
}

TEST(ReplaceFile, AWriteThatFailsMidwayKeepsTheOldFileWhole) {
  testing::ScratchDir dir;
  const fs::path target = dir.path() / "frame.png";
  writeAll(target, "the old picture");
  std::string error;
  {
    // The 10000 bytes pass the 4096 limit, so the write fails partway. The limit covers the whole
    // process, hence the inner block that lifts it before the checks run.
    testing::FileSizeLimit full(4096);
    error = replaceFile(target, std::string(10000, 'x'));
  }
  EXPECT_NE(error.find("cannot write " + target.string()), std::string::npos) << error;
  EXPECT_EQ(readAll(target), "the old picture");
  EXPECT_EQ(namesIn(dir.path()), std::set<std::string>{"frame.png"});
}

}  // namespace
}  // namespace mervalo
