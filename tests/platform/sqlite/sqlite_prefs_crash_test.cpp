// Writers killed at random moments: whatever a later run loads must be whole batches, never half of one.
#include "platform/sqlite/sqlite_prefs_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace mervalo {
namespace {

namespace fs = std::filesystem;

constexpr int kTrials = 40;
constexpr int kMaxKillDelayMicros = 50'000;
constexpr long long kFirstStamp = 1'805'103'000'000;  // "LocalTime" of a child's first energy pair

// The stars of a player whose highest unlocked level is `maxLevel`: cleared levels, then the open one.
std::string starsUpTo(int maxLevel) {
  std::string out;
  for (int i = 0; i < maxLevel; ++i) out += "3,";
  return out + "0";
}

// A folder of its own for the trial, gone afterwards even when an assertion stops the test.
class TrialDir {
 public:
  TrialDir() {
    std::string pattern = (fs::temp_directory_path() / "mervalo-crash-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) root_ = pattern;
  }
  ~TrialDir() {
    std::error_code ec;
    if (!root_.empty()) fs::remove_all(root_, ec);
  }
  TrialDir(const TrialDir&) = delete;
  TrialDir& operator=(const TrialDir&) = delete;
  bool made() const { return !root_.empty(); }
  fs::path data() const { return root_ / "data"; }

 private:
  fs::path root_;
};

// The child: two kinds of batch, back to back, until it is killed. It says once when its first pair of
// batches is on disk, so every trial has something to check. Never returns into the test runner.
[[noreturn]] void writeUntilKilled(const fs::path& dir, int readyFd) {
  MemoryLog log;
  auto store = SqlitePrefsStore::open(dir, log);
  if (!store->persistent()) _exit(3);
  int level = store->getInt("MaxLevel");
  for (long long i = 0;; ++i) {
    level = (level + 1) % 300;
    store->setMany(std::vector<PrefEntry>{{"MaxLevel", level}, {"LevelStar", starsUpTo(level)}});
    store->setMany(std::vector<PrefEntry>{{"Spirit", static_cast<int>(i % 21)},
                                          {"LocalTime", std::to_string(kFirstStamp + i)}});
    if (!store->persistent() || !store->caughtUp()) _exit(4);
    if (i == 0) {
      const char ready = 1;
      if (write(readyFd, &ready, 1) != 1) _exit(5);
      close(readyFd);
    }
  }
}

struct Outcome {
  bool levelWhole = false;
  bool energyWhole = false;
};

Outcome inspect(const PrefsStore& store) {
  Outcome out;
  // Exactly the stars written with this level: MaxLevel + 1 entries, and not those of the level before.
  const int maxLevel = store.getInt("MaxLevel", -1);
  out.levelWhole = maxLevel >= 0 && store.getString("LevelStar") == starsUpTo(maxLevel);
  const std::string stamp = store.getString("LocalTime");
  const long long step = stamp.empty() ? -1 : std::strtoll(stamp.c_str(), nullptr, 10) - kFirstStamp;
  out.energyWhole = step >= 0 && store.getInt("Spirit", -1) == step % 21;
  return out;
}

TEST(SqlitePrefsCrashTrial, SqlitePrefs_WriterKilledMidRunLeavesEveryBatchWhole) {
  const TrialDir trialDir;
  ASSERT_TRUE(trialDir.made());
  const fs::path dir = trialDir.data();

  std::mt19937 random(20270315);
  std::uniform_int_distribution<int> killDelay(0, kMaxKillDelayMicros);
  int whole = 0;
  for (int trial = 0; trial < kTrials; ++trial) {
    SCOPED_TRACE("trial " + std::to_string(trial));
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(ready[0]);
      writeUntilKilled(dir, ready[1]);
    }
    close(ready[1]);
    char byte = 0;
    const bool started = read(ready[0], &byte, 1) == 1;
    close(ready[0]);
    // The kill lands anywhere in the write cycle: inside a transaction, at its commit, in a checkpoint.
    if (started) usleep(static_cast<useconds_t>(killDelay(random)));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(started && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the writer stopped on its own, status " << status;

    MemoryLog log;
    auto store = SqlitePrefsStore::open(dir, log);
    EXPECT_TRUE(store->persistent());
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    const Outcome outcome = inspect(*store);
    EXPECT_TRUE(outcome.levelWhole) << "MaxLevel " << store->getInt("MaxLevel") << ", LevelStar "
                                    << store->getString("LevelStar");
    EXPECT_TRUE(outcome.energyWhole) << "Spirit " << store->getInt("Spirit") << ", LocalTime "
                                     << store->getString("LocalTime");
    whole += outcome.levelWhole && outcome.energyWhole;
  }
  RecordProperty("wholeTrials", whole);
  std::printf("%d of %d killed writers left whole batches\n", whole, kTrials);
}

}  // namespace
}  // namespace mervalo
