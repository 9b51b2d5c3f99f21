/*
 * Checks which paths resolveShotFile takes as the place for a picture. The fixture sets up a data
 * folder holding prefs.db and, outside it, a file that begins like a PNG; the tests add links and
 * other files, then look at the error and the path that come back. An empty error means the path
 * was taken. No picture is written here.
 */
#include "runtime/shot_file.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/sdl/scratch_dir.h"

namespace mervalo {
namespace {

namespace fs = std::filesystem;

// The start of a PNG: what a shot may replace.
constexpr char kPngBytes[] = "\x89PNG\r\n\x1a\n and the rest of a picture";

class ShotFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    data = scratch.path() / "data";
    fs::create_directories(data);
    std::ofstream(data / "prefs.db") << "store";
    std::ofstream(scratch.path() / "old.png") << kPngBytes;
  }
  ShotFile resolve(const fs::path& file) { return resolveShotFile(file.string(), data); }

  testing::ScratchDir scratch;
  fs::path data;
};

TEST_F(ShotFileTest, RefusesDevicesOpenFilesFoldersAndTheStore) {
  // Three other names for the store's files. Following a symbolic link leads back to the store,
  // but a hard link is a full name of its own, so its path alone does not give it away.
  fs::create_symlink(data / "prefs.db", scratch.path() / "store-link");
  fs::create_symlink(data / "prefs.db-wal", scratch.path() / "wal-link");  // not there yet
  fs::create_hard_link(data / "prefs.db", scratch.path() / "store-copy");
  // The two /proc entries are the test's own standard output and error. The path through ".."
  // names the store in a roundabout spelling.
  const fs::path refused[] = {
      "/dev/full",
      "/dev/null",
      "/proc/self/fd/1",
      "/proc/self/fd/2",
      scratch.path(),
      data / "prefs.db",
      data / "prefs.db-wal",
      data / "prefs.db-shm",
      data / "prefs.db-journal",
      data / ".." / "data" / "prefs.db",
      scratch.path() / "store-link",
      scratch.path() / "wal-link",
      scratch.path() / "store-copy",
  };
  for (const fs::path& file : refused) {
    const ShotFile shot = resolve(file);
    EXPECT_NE(shot.error, "") << file;
  }
}

TEST_F(ShotFileTest, TakesNewNamesAndRegularFilesThroughTheirLinks) {
  // A link is taken as the file it leads to, so the path given back is old.png and not the link.
  fs::create_symlink(scratch.path() / "old.png", scratch.path() / "link.png");
  struct Case {
    fs::path file;
    fs::path writes;
  };
  const Case cases[] = {
      {scratch.path() / "new.png", scratch.path() / "new.png"},
      {scratch.path() / "old.png", scratch.path() / "old.png"},
      {scratch.path() / "link.png", scratch.path() / "old.png"},
      {scratch.path() / "prefs.db", scratch.path() / "prefs.db"},  // not in the store's folder
      {data / "menu.png", data / "menu.png"},
  };
  for (const Case& c : cases) {
    const ShotFile shot = resolve(c.file);
    EXPECT_EQ(shot.error, "") << c.file;
    // weakly_canonical also accepts a path whose last part does not exist, as new.png here;
    // canonical would fail on it.
    EXPECT_EQ(shot.path, fs::weakly_canonical(c.writes)) << c.file;
  }
  fs::create_directories(scratch.path() / "elsewhere");
  std::ofstream(scratch.path() / "elsewhere" / "prefs.db") << kPngBytes;
  // With no data folder given, the name prefs.db means nothing special, and the PNG start makes
  // the file replaceable.
  EXPECT_EQ(resolveShotFile((scratch.path() / "elsewhere" / "prefs.db").string(), std::nullopt).error, "")
      << "a store in memory has no files to protect";
}

// A replayed script must not clobber the replayer's files: only a new name or a PNG is written.
TEST_F(ShotFileTest, RefusesAnyFileThatHoldsSomethingOtherThanAPicture) {
  std::ofstream(data / "settings.ini") << "time_server = http://127.0.0.1:1\n";
  std::ofstream(data / "window-size") << "540x960\n";
  std::ofstream(data / "events.jsonl") << "{}\n";
  std::ofstream(data / "PREFS.DB") << "SQLite format 3";
  // An empty file is refused like any other non-picture, and three bytes of the eight-byte PNG
  // signature are not enough. A file must show the whole signature to be replaced.
  std::ofstream(scratch.path() / "empty.png");
  std::ofstream(scratch.path() / "short.png") << "\x89PN";
  for (const fs::path& file :
       {data / "settings.ini", data / "window-size", data / "events.jsonl", data / "PREFS.DB",
        scratch.path() / "empty.png", scratch.path() / "short.png"}) {
    const ShotFile shot = resolve(file);
    EXPECT_NE(shot.error.find("holds something other than a picture"), std::string::npos) << file;
  }
}

}  // namespace
}  // namespace mervalo
