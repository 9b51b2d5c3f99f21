// Crash trials: plays the real game in the scripted mode over one data dir, kills it with SIGKILL at
// random moments, and after each kill checks that the store opens and holds only what the game said it
// wrote, and nothing no play could make.
//
//   crashtrial --game build/headless/mervalo --assets assets --trials 200 [--seed N] [--work DIR] [--locks]
//
// A command answered means its writes were made. A kill lands while one command is in flight: its writes
// may or may not be there, so a value the game did not acknowledge is checked against a replay of the
// same commands from a copy of the data dir taken before the run (the game replays exactly by its seed).
// With --locks, one trial in three also holds the save file locked for a while, as another program would:
// what the game answered meanwhile may still be in memory at the kill (see TrialLock).
#include <signal.h>
#include <time.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "../common/bot.h"
#include "game_process.h"
#include "saved_record.h"
#include "store_check.h"
#include "trial_lock.h"

namespace fs = std::filesystem;
using nlohmann::json;
using namespace mervalo::tools;

namespace {

struct Options {
  fs::path game, assets, work;
  int trials = 20;
  std::uint64_t seed = 1;
  std::string ads = "ssf";
  bool keep = false;
  bool locks = false;
};

const std::vector<std::string> kPhases = {"start", "play", "win",  "reward", "card",
                                          "video", "aid",  "fail", "cash"};
constexpr auto kAnswerLimit = std::chrono::seconds(60);
// Between steps while a lock is in play, so that it spans a few levels of play and not hundreds. Every
// step runs frames, where the store tries again: this keeps those tries well within kSettle.
constexpr auto kLockedPace = std::chrono::milliseconds(20);

struct Totals {
  int trials = 0, kills = 0, answeredBeforeKill = 0, landed = 0, replays = 0, botErrors = 0, checks = 0;
  std::map<std::string, int> killsPerPhase, inFlightPerPhase;
  std::vector<std::string> failures;
  std::set<int> failedTrials;
  int maxLevel = 0;
  // Locks: taken per moment, kills by how they fell against the lock, stores holding an earlier answer.
  int lockPlans = 0, heldBack = 0;
  std::map<std::string, int> locksPerMoment, killsPerLock;
};

void copyDir(const fs::path& from, const fs::path& to) {
  fs::remove_all(to);
  fs::create_directories(to);
  if (fs::exists(from))
    for (const auto& entry : fs::directory_iterator(from))
      fs::copy(entry.path(), to / entry.path().filename(), fs::copy_options::overwrite_existing);
}

// Each trial is a day of its own: the energy videos' daily allowance comes back, so play never stalls.
std::string dayOf(int trial) {
  using namespace std::chrono;
  const year_month_day d{sys_days{2026y / December / 23} + days{trial}};
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(d.year()),
                static_cast<unsigned>(d.month()), static_cast<unsigned>(d.day()));
  return text;
}

std::vector<std::string> gameArgs(const Options& o, const fs::path& dataDir, std::uint64_t seed, int trial) {
  return {o.game.string(), "--headless",
          "--script",      "-",
          "--data-dir",    dataDir.string(),
          "--seed",        std::to_string(seed),
          "--attribution", "1",
          "--ads",         o.ads,
          "--country",     "LANG_US",
          "--date",        dayOf(trial),
          "--assets",      o.assets.string()};
}

// A command's kind for timing: waits by their length, everything else by its first word.
std::string kindOf(const std::string& line) {
  if (line.rfind("wait", 0) == 0) return line;
  return line.substr(0, line.find(' '));
}

class Trials {
 public:
  explicit Trials(Options o) : o_(std::move(o)), rng_(o_.seed) {
    table_ = loadMoneyTable(o_.assets);
    dataDir_ = o_.work / "data";
    fs::remove_all(o_.work);
    fs::create_directories(dataDir_);
  }

  Totals run() {
    for (int t = 0; t < o_.trials; ++t) trial(t);
    totals_.maxLevel = restored_ ? restored_->maxLevel : 0;
    if (!o_.keep) fs::remove_all(o_.work);
    return totals_;
  }

 private:
  void fail(int t, const std::string& what) {
    totals_.failedTrials.insert(t);
    totals_.failures.push_back("trial " + std::to_string(t) + ": " + what);
    std::cerr << "FAIL trial " << t << ": " << what << "\n";
  }

  // One command and its answer; nullopt when the game refused it or ended.
  std::optional<json> ask(GameProcess& g, std::vector<std::string>& sent, const std::string& line) {
    const auto begun = std::chrono::steady_clock::now();
    sent.push_back(line);
    if (!g.write(line + "\n")) return std::nullopt;
    auto answer = g.readLine(kAnswerLimit);
    if (!answer) return std::nullopt;
    const double us =
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - begun).count();
    double& ema = micros_[kindOf(line)];
    ema = ema == 0 ? us : 0.8 * ema + 0.2 * us;
    json j = json::parse(*answer, nullptr, false);
    if (j.is_discarded() || j.contains("error")) {
      lastError_ = line + " -> " + *answer;
      return std::nullopt;
    }
    return j;
  }

  void trial(int t) {
    ++totals_.trials;
    const fs::path snap = o_.work / "before";
    copyDir(dataDir_, snap);
    const std::uint64_t seed = o_.seed * 1000 + static_cast<std::uint64_t>(t);
    const std::string target = kPhases[static_cast<std::size_t>(t) % kPhases.size()];
    const int armAfter = std::uniform_int_distribution<int>(0, target == "start" ? 6 : 40)(rng_);
    SavedRecord ack = restored_ ? *restored_ : SavedRecord{};
    if (!restored_) ack.stars = {0};
    std::optional<TrialLock> lock = lockFor(t, target);
    if (lock && lock->moment() == TrialLock::Moment::Start) takeLock(t, lock, ack);
    // Until the game has read its record, its answers show no record: they acknowledge nothing. A game
    // that ran a frame of play (a wait answered with time gone by) has read it.
    bool recordRead = !(lock && lock->moment() == TrialLock::Moment::Start);
    GameProcess g;
    if (!g.start(gameArgs(o_, dataDir_, seed, t), o_.work / "game.err")) {
      fail(t, "the game did not start");
      return;
    }
    Bot bot(seed * 7 + 1);
    std::vector<std::string> sent;
    bool readBack = false;
    int commands = 0;

    std::optional<json> s = ask(g, sent, "state");
    while (s) {
      if (lock) lock->releaseIfDue();
      const bool armed = commands >= armAfter;
      const Step step = bot.next(*s, armed ? target : "");
      if (lock && !lock->taken() && armed &&
          (lock->moment() != TrialLock::Moment::Win || step.phase == "win" || commands >= armAfter + 100))
        takeLock(t, lock, ack);
      bool killHere = armed && (step.phase == target || commands >= armAfter + 400);
      // With a lock, the kill waits for its moment against the lock, then for the aimed moment of play.
      if (lock) killHere = lock->killDue() && (killHere || lock->killOverdue());
      if (lock && lock->taken()) lock->pause(kLockedPace);
      const std::size_t killAt =
          killHere ? std::uniform_int_distribution<std::size_t>(0, step.lines.size() - 1)(rng_)
                   : step.lines.size();
      for (std::size_t i = 0; i < step.lines.size(); ++i) {
        const std::string& line = step.lines[i];
        if (lock) lock->releaseIfDue();
        if (i == killAt) {
          killDuring(t, g, sent, line, step.phase, ack, snap, seed, recordRead, lock);
          return;
        }
        const SavedRecord before = ack;
        const std::size_t lineAt = sent.size();
        const std::optional<json> answer = ask(g, sent, line);
        if (!answer || !(s = ask(g, sent, "state"))) {
          ++totals_.botErrors;
          std::cerr << "trial " << t << ": the game stopped on '" << line << "': " << lastError_ << "\n";
          stopped(t, g, ack, lock);
          return;
        }
        if (!recordRead) {
          // The frames that ran before the record was read played nothing: the replay, with no lock,
          // runs only those after.
          const double ran = answer->value("t", 0.0);
          if (line.rfind("wait ", 0) == 0) sent[lineAt] = "wait " + std::to_string(ran);
          recordRead = ran > 0;
        }
        ++commands;
        if (!recordRead) continue;
        ack = fromState(*s);
        if (lock) lock->answered(ack);
        if (!readBack && s->value("scene", "") != "Loading") {
          readBack = true;
          if (restored_)
            for (const auto& why : readBackFailures(ack, *restored_)) fail(t, why);
        }
        std::string why;
        if (readBack && !ledgerAllows(step.phase, ack.gold - before.gold, ack.spirit - before.spirit, why))
          fail(t, why + " (" + line + ")");
      }
    }
    ++totals_.botErrors;
    stopped(t, g, ack, lock);
  }

  // Another program's lock for this trial, or none: with --locks, one trial in three, in turn over the
  // moments of play and the lock's moments.
  std::optional<TrialLock> lockFor(int t, const std::string& target) {
    const int cycle = t / static_cast<int>(kPhases.size());
    if (!o_.locks || (t + cycle) % 3 != 2) return std::nullopt;
    const int nth = totals_.lockPlans++;
    auto moment = static_cast<TrialLock::Moment>((nth + nth / static_cast<int>(kPhases.size())) % 3);
    // The first run has no record to lock yet; the loading screen has no win to wait for.
    if (moment == TrialLock::Moment::Start && !fs::exists(dataDir_ / "prefs.db"))
      moment = TrialLock::Moment::Armed;
    if (moment == TrialLock::Moment::Win && target == "start") moment = TrialLock::Moment::Armed;
    const int span = std::uniform_int_distribution<int>(200, 3000)(rng_);
    const int killAfter = std::uniform_int_distribution<int>(0, span + 800)(rng_);
    return std::optional<TrialLock>(std::in_place, moment, std::chrono::milliseconds(span),
                                    std::chrono::milliseconds(killAfter));
  }

  // A lock that cannot be had fails the trial, which goes on without one.
  void takeLock(int t, std::optional<TrialLock>& lock, const SavedRecord& onDisk) {
    std::string error;
    if (lock->take(dataDir_ / "prefs.db", onDisk, error)) {
      ++totals_.locksPerMoment[TrialLock::nameOf(lock->moment())];
      return;
    }
    fail(t, "the lock was not taken: " + error);
    lock.reset();
  }

  // The game stopped answering before the kill: it is told to end, and the store must hold its last
  // answer, unless it died while the lock kept that answer in memory.
  void stopped(int t, GameProcess& g, const SavedRecord& ack, std::optional<TrialLock>& lock) {
    const auto end = std::chrono::steady_clock::now();
    // Let go first, so that a game that closes its store can write what waits.
    std::vector<SavedRecord> mayStand = lock ? lock->killed(end) : std::vector<SavedRecord>{};
    if (g.finish(std::chrono::seconds(30)) >= 0) mayStand.clear();
    checkStore(t, ack, std::nullopt, {}, 0, mayStand);
  }

  void killDuring(int t, GameProcess& g, std::vector<std::string>& sent, const std::string& line,
                  const std::string& phase, SavedRecord ack, const fs::path& snap, std::uint64_t seed,
                  bool recordRead, std::optional<TrialLock>& lock) {
    std::uniform_real_distribution<double> within(0, std::max(50.0, micros_[kindOf(line)]));
    const double delay = within(rng_);
    sent.push_back(line);
    sent.push_back("state");
    g.write(line + "\nstate\n");
    const timespec pause{0, static_cast<long>(delay * 1000)};
    nanosleep(&pause, nullptr);
    const auto killedAt = std::chrono::steady_clock::now();
    const auto answers = g.kill();
    ++totals_.kills;
    ++totals_.killsPerPhase[phase];
    std::optional<std::vector<std::string>> inFlight;
    if (answers.size() >= 2) {
      ++totals_.answeredBeforeKill;
      if (recordRead) {
        ack = fromState(json::parse(answers[1], nullptr, false));
        if (lock) lock->answered(ack);
      }
    } else {
      ++totals_.inFlightPerPhase[phase];
      inFlight = sent;
    }
    // The lock goes before the store is read, as it would before a restart.
    std::vector<SavedRecord> mayStand;
    if (lock) {
      mayStand = lock->killed(killedAt);
      if (lock->taken()) ++totals_.killsPerLock[lock->killedWhile()];
    }
    checkStore(t, ack, inFlight, snap, seed, mayStand);
  }

  // The store after a run: opens, holds the acknowledged values, or for a command in flight the values
  // its replay reached, and nothing impossible.
  void checkStore(int t, const SavedRecord& ack, std::optional<std::vector<std::string>> inFlight,
                  const fs::path& snap = {}, std::uint64_t seed = 0,
                  const std::vector<SavedRecord>& mayStand = {}) {
    ++totals_.checks;
    const StoreRead read = readStore(dataDir_);
    Replay replayed;
    if (inFlight) replayed = [&] { return replay(t, *inFlight, snap, seed, ack); };
    const StoreVerdict verdict = mervalo::tools::checkStore(read, table_, ack, replayed, mayStand);
    if (verdict.landed) ++totals_.landed;
    if (verdict.heldBack) ++totals_.heldBack;
    for (const auto& why : verdict.failures) fail(t, why);
    restored_ = read.record;
  }

  // The same commands from the same saves and seed, with no kill: the state the last command reached.
  std::optional<SavedRecord> replay(int t, const std::vector<std::string>& lines, const fs::path& snap,
                                    std::uint64_t seed, const SavedRecord& ack) {
    ++totals_.replays;
    const fs::path dir = o_.work / "replay";
    copyDir(snap, dir);
    GameProcess g;
    if (!g.start(gameArgs(o_, dir, seed, t), o_.work / "replay.err")) {
      fail(t, "the replay did not start");
      return std::nullopt;
    }
    std::vector<std::string> sent;
    std::optional<json> last, beforeLast;
    for (const auto& line : lines) {
      auto answer = ask(g, sent, line);
      if (!answer) {
        fail(t, "the replay stopped on '" + line + "': " + lastError_);
        return std::nullopt;
      }
      if (line == "state") beforeLast = std::exchange(last, answer);
    }
    g.finish(std::chrono::seconds(30));
    if (beforeLast && !differences(fromState(*beforeLast), ack).empty())
      fail(t, "the replay did not reach the acknowledged state: the game did not replay exactly");
    return last ? std::optional<SavedRecord>(fromState(*last)) : std::nullopt;
  }

  Options o_;
  std::mt19937_64 rng_;
  MoneyTable table_;
  fs::path dataDir_;
  std::optional<SavedRecord> restored_;
  std::map<std::string, double> micros_;
  std::string lastError_;
  Totals totals_;
};

int usage() {
  std::cerr
      << "usage: crashtrial --game PATH --assets DIR [--trials N] [--seed N] [--ads PATTERN] [--work DIR] "
         "[--keep] [--locks]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  o.work = fs::temp_directory_path() / ("mervalo-crashtrial-" + std::to_string(::getpid()));
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
    if (a == "--game")
      o.game = value();
    else if (a == "--assets")
      o.assets = value();
    else if (a == "--trials")
      o.trials = std::atoi(value().c_str());
    else if (a == "--seed")
      o.seed = std::strtoull(value().c_str(), nullptr, 10);
    else if (a == "--ads")
      o.ads = value();
    else if (a == "--work")
      o.work = value();
    else if (a == "--keep")
      o.keep = true;
    else if (a == "--locks")
      o.locks = true;
    else
      return usage();
  }
  if (o.game.empty() || o.assets.empty() || o.trials <= 0) return usage();
  ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
  ::setenv("SDL_AUDIODRIVER", "dummy", 0);
  const auto begun = std::chrono::steady_clock::now();
  const Totals totals = Trials(o).run();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count();
  std::printf("crash trials: %d trials, %d kills, %d store checks, %zu failures, %.1f s\n", totals.trials,
              totals.kills, totals.checks, totals.failures.size(), seconds);
  std::printf("kills per phase:");
  for (const auto& phase : kPhases)
    std::printf(" %s %d", phase.c_str(),
                totals.killsPerPhase.count(phase) ? totals.killsPerPhase.at(phase) : 0);
  std::printf("\nkilled with the command in flight:");
  for (const auto& phase : kPhases)
    std::printf(" %s %d", phase.c_str(),
                totals.inFlightPerPhase.count(phase) ? totals.inFlightPerPhase.at(phase) : 0);
  std::printf("\nkilled after the answer: %d; in flight and landed (checked by replay): %d; replays: %d\n",
              totals.answeredBeforeKill, totals.landed, totals.replays);
  std::printf("runs the bot could not go on with: %d; levels cleared at the end: %d\n", totals.botErrors,
              totals.maxLevel);
  if (o.locks) {
    int held = 0;
    for (const auto& [moment, n] : totals.locksPerMoment) held += n;
    std::printf("locks held: %d, taken at:", held);
    for (const auto& [moment, n] : totals.locksPerMoment) std::printf(" %s %d", moment.c_str(), n);
    std::printf("; killed while the lock was:");
    for (const auto& [how, n] : totals.killsPerLock) std::printf(" %s %d,", how.c_str(), n);
    std::printf(" the store held an earlier answer: %d\n", totals.heldBack);
  }
  if (!totals.failedTrials.empty())
    // A store left wrong stays wrong: later trials inherit it, so the first one is where to look.
    std::printf("trials with failures: %zu, the first at trial %d\n", totals.failedTrials.size(),
                *totals.failedTrials.begin());
  for (const auto& f : totals.failures) std::printf("FAIL %s\n", f.c_str());
  return totals.failures.empty() ? 0 : 1;
}
