// The soak: one bot plays every level in one process through the scripted mode, with aids, dialogs,
// menus, language switches and adverts that pay, fail or never close, and the heap is sampled at each
// level's start so that growth from level to level shows.
//
//   soak --assets assets [--levels 300] [--seed N] [--ads PATTERN] [--max-growth-kib K] [--max-heap-mib M]
//        [--window] [--frames-per-second N] [--time-server URL] [--one-language]
//
// --window plays in a real window of the phone canvas's size with the default renderer, every frame drawn
// and shown (under X, Xvfb will do); there a second of play is stepped in 5 frames unless
// --frames-per-second says otherwise: the same moves, taps, dialogs and adverts as at 60, every screen
// drawn, in a twelfth of the frames. --time-server keeps the energy clock by a time server;
// --one-language plays as one player does, in English only. scripts/bench takes the peak resident size
// from such runs.
//
// Built under the asan preset, any sanitizer report ends the run with a failure; a leak shows at exit.
#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../common/bot.h"
#include "app/game_app.h"
#include "app/options.h"
#include "runtime/game_script_target.h"
#include "runtime/script_runner.h"

#if defined(__SANITIZE_ADDRESS__)
#define SOAK_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SOAK_ASAN 1
#endif
#endif
#ifdef SOAK_ASAN
#include <sanitizer/allocator_interface.h>
#endif

namespace fs = std::filesystem;
using nlohmann::json;
using namespace mervalo;
using namespace mervalo::tools;

namespace {

// Each frame in a window is drawn and shown by the software renderer, several milliseconds a time.
constexpr int kWindowFramesPerSecond = 5;

struct Options {
  fs::path assets, dataDir;
  int levels = 300;
  std::uint64_t seed = 1;
  std::string ads = "ssfsn";
  double maxGrowthKiB = 64;
  double maxHeapMiB = 64;
  bool samples = false;
  bool window = false;
  int framesPerSecond = 0;  // 0: 60, or kWindowFramesPerSecond in a window
  std::string timeServer;
  bool oneLanguage = false;
};

// Bytes the program holds on its heap now (under ASan, what the sanitizer's allocator has handed out and
// not had back, quarantine excluded).
std::size_t heapBytes() {
#ifdef SOAK_ASAN
  return __sanitizer_get_current_allocated_bytes();
#else
  return mallinfo2().uordblks;
#endif
}

// A line of /proc/self/status in KiB ("VmRSS", "VmHWM").
long statusKiB(const std::string& name) {
  std::ifstream in("/proc/self/status");
  for (std::string line; std::getline(in, line);)
    if (line.rfind(name + ":", 0) == 0) return std::atol(line.c_str() + name.size() + 1);
  return -1;
}

std::string dayOf(int day) {
  using namespace std::chrono;
  const year_month_day d{sys_days{2026y / December / 23} + days{day}};
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(d.year()),
                static_cast<unsigned>(d.month()), static_cast<unsigned>(d.day()));
  return text;
}

struct Sample {
  int level;
  std::size_t heap;
  long rssKiB;
  int run;              // which start of the game it was taken in
  std::string country;  // the language then: a new one loads its fonts, once per run
};

// Least-squares slope of heap bytes per level over the samples from `from` on.
double slope(const std::vector<Sample>& samples, std::size_t from) {
  const double n = static_cast<double>(samples.size() - from);
  if (n < 2) return 0;
  double sx = 0, sy = 0, sxx = 0, sxy = 0;
  for (std::size_t i = from; i < samples.size(); ++i) {
    const double x = samples[i].level, y = static_cast<double>(samples[i].heap);
    sx += x, sy += y, sxx += x * x, sxy += x * y;
  }
  const double d = n * sxx - sx * sx;
  return d == 0 ? 0 : (n * sxy - sx * sy) / d;
}

class Soak {
 public:
  explicit Soak(Options o) : o_(std::move(o)), bot_(o_.seed) {
    bot_.aidOdds = 0.04;
    bot_.cardOdds = 0.02;
    bot_.cashOdds = 0.02;
    bot_.menuOdds = 0.02;
    bot_.mainMenuOdds = 0.3;
    bot_.languageOdds = o_.oneLanguage ? 0.0 : 0.01;
    // The menus still open the picker now and then; English is the one language picked there.
    if (o_.oneLanguage) bot_.languages = {"yingyu"};
    bot_.loseOdds = 0.01;
  }

  int run() {
    const auto begun = std::chrono::steady_clock::now();
    if (!start()) return 1;
    int maxLevel = 0, stale = 0, lastLevel = -1;
    while (maxLevel < o_.levels) {
      const json s = send("state");
      if (s.is_null()) return 1;
      maxLevel = s.value("maxLevel", 0);
      if (s.value("scene", "") == "Game" && s.value("level", -1) != lastLevel) {
        lastLevel = s.value("level", -1);
        if (lastLevel >= static_cast<int>(samples_.size())) {
          samples_.push_back({lastLevel, heapBytes(), statusKiB("VmRSS"), restarts_, s.value("country", "")});
          if (lastLevel % 25 == 0)
            std::printf("level %d: live heap %.1f MiB, RSS %.1f MiB, %.0f s\n", lastLevel + 1,
                        samples_.back().heap / 1048576.0, samples_.back().rssKiB / 1024.0,
                        std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count());
          std::fflush(stdout);
          // Now and then a level is lost on purpose, for the fail dialog's three ways on.
          want_ = std::uniform_real_distribution<double>(0, 1)(bot_.rng()) < 0.12 ? "fail" : "";
        }
      }
      // No energy and no video left today: the player comes back tomorrow.
      if (s.value("dialog", "") == "TipsNoSpirit" && ++noSpiritTries_ > 8) {
        noSpiritTries_ = 0;
        ++day_;
        ++restarts_;
        if (!start()) return 1;
        continue;
      }
      if (s.value("dialog", "") != "TipsNoSpirit") noSpiritTries_ = 0;
      if (s.value("dialog", "") == "TipsFail") want_.clear();
      const Step step = bot_.next(s, want_);
      ++phases_[step.phase];
      for (const auto& line : step.lines) {
        const auto answer = runScriptLine(*target_, line, ++lineNumber_);
        if (answer && answer->failed)
          ++refused_[line.substr(0, line.find(' ')) + " " + answer->json.value("error", "")];
        if (answer && answer->ends) {
          ++restarts_;
          if (!start()) return 1;
          break;
        }
      }
      stale = maxLevel == lastMax_ ? stale + 1 : 0;
      lastMax_ = maxLevel;
      if (stale == 4000)
        std::printf("stuck: %s\n", (s.value("scene", "") + " " + s.value("dialog", "") + " " +
                                    s.value("country", "") + " tiles " + std::to_string(s["tiles"].size()))
                                       .c_str());
      if (stale >= 4000) {
        std::printf("FAIL: no level cleared in 4000 steps at level %d\n", maxLevel);
        return 1;
      }
    }
    target_.reset();
    app_.reset();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count();
    return report(maxLevel, seconds);
  }

 private:
  bool start() {
    target_.reset();
    app_.reset();
    AppOptions options;
    options.headless = !o_.window;
    if (o_.window) {
      options.width = 1080;
      options.height = 1920;
    }
    options.timeServer = o_.timeServer;
    options.dataDir = o_.dataDir.string();
    options.assetsDir = o_.assets.string();
    options.date = dayOf(day_);
    options.seed = o_.seed + static_cast<std::uint64_t>(restarts_);
    options.seedGiven = true;
    options.country = "LANG_US";
    options.attribution = "1";
    options.ads = o_.ads;
    std::string error;
    app_ = GameApp::create(options, error);
    if (!app_) {
      std::printf("FAIL: the game did not start: %s\n", error.c_str());
      return false;
    }
    target_ = std::make_unique<GameScriptTarget>(*app_, o_.framesPerSecond > 0 ? o_.framesPerSecond
                                                        : o_.window            ? kWindowFramesPerSecond
                                                                               : 60);
    for (int i = 0; i < 14; ++i) send("wait 1");
    if (!o_.oneLanguage) warmUp();
    return true;
  }

  // Every language the bot will pick, once, on the first board of the run: each script's fonts load at
  // their first use and stay for the run, which is not what a level leaves behind.
  void warmUp() {
    const json s = send("state");
    if (s.is_null() || s.value("scene", "") != "Main" || s.value("dialog", "") != "") return;
    std::vector<std::string> lines = {"play " + std::to_string(std::min(s.value("maxLevel", 0), 299)),
                                      "wait 1",
                                      "tap Canvas/GameMgr/btn_setting",
                                      "wait 0.5",
                                      "tap Canvas/Tips/TipsGameMenu/btn_language",
                                      "wait 0.5"};
    for (const auto& language : bot_.languages) {
      lines.push_back("tap Canvas/Tips/TipsLanguage/btn_" + language);
      lines.push_back("wait 0.5");
    }
    lines.insert(lines.end(), {"tap Canvas/Tips/TipsLanguage/btn_yingyu", "wait 0.5", kTapMask, "wait 0.5",
                               kTapMask, "wait 3.5"});
    for (const auto& line : lines) runScriptLine(*target_, line, ++lineNumber_);
  }

  json send(const std::string& line) {
    const auto answer = runScriptLine(*target_, line, ++lineNumber_);
    if (!answer || answer->failed) {
      std::printf("FAIL: '%s' refused: %s\n", line.c_str(), answer ? answer->json.dump().c_str() : "");
      return json();
    }
    return answer->json;
  }

  int report(int maxLevel, double seconds) {
    // The text rasterizer keeps up to 64 font sizes, each with every script's faces, and empties the cache
    // when it is full: the heap climbs for a run's first levels and then swings under that ceiling. Growth
    // is judged as the trend over the second half of the levels, where a run of 100 levels or more has
    // filled the cache many times; the ceiling, on every run.
    const std::size_t from = samples_.size() / 2;
    const double trend = slope(samples_, from);
    std::size_t peakHeap = 0;
    std::map<int, std::size_t> runPeaks;
    for (const auto& s : samples_) {
      peakHeap = std::max(peakHeap, s.heap);
      runPeaks[s.run] = std::max(runPeaks[s.run], s.heap);
    }
    std::size_t lowestPeak = peakHeap;
    for (const auto& [run, peak] : runPeaks) lowestPeak = std::min(lowestPeak, peak);
    std::printf("soak: %d levels cleared in %.1f s, %d restarts (a new day or the game quit), %d lines\n",
                maxLevel, seconds, restarts_, lineNumber_);
    std::printf("steps:");
    for (const auto& [phase, count] : phases_) std::printf(" %s %d", phase.c_str(), count);
    std::printf("\nrefused commands (an advert that never opened, a tap on a dialog that went):");
    int refusals = 0;
    for (const auto& [what, count] : refused_) refusals += count;
    std::printf(" %d\n", refusals);
    for (const auto& [what, count] : refused_) std::printf("  %d x %s\n", count, what.c_str());
#ifdef SOAK_ASAN
    const char* heapKind = "live heap (ASan allocator)";
#else
    const char* heapKind = "live heap (mallinfo2)";
#endif
    if (!samples_.empty())
      std::printf(
          "%s at level starts: first %.1f MiB, last %.1f MiB, peak %.1f MiB; highest of each run %.1f..%.1f "
          "MiB "
          "(%zu runs); trend over levels %d..%d: %.1f KiB per level\n",
          heapKind, samples_.front().heap / 1048576.0, samples_.back().heap / 1048576.0, peakHeap / 1048576.0,
          lowestPeak / 1048576.0, peakHeap / 1048576.0, runPeaks.size(), samples_[from].level + 1,
          samples_.back().level + 1, trend / 1024);
    std::printf("RSS: first level %.1f MiB, last level %.1f MiB, peak (VmHWM) %.1f MiB\n",
                samples_.empty() ? 0.0 : samples_.front().rssKiB / 1024.0,
                samples_.empty() ? 0.0 : samples_.back().rssKiB / 1024.0, statusKiB("VmHWM") / 1024.0);
    if (o_.samples)
      for (const auto& s : samples_)
        std::printf("  level %d heap %zu rss %ld run %d %s\n", s.level + 1, s.heap, s.rssKiB, s.run,
                    s.country.c_str());
    int status = 0;
    if (maxLevel < o_.levels) status = 1;
    if (peakHeap / 1048576.0 > o_.maxHeapMiB) {
      std::printf("FAIL: the live heap reached %.1f MiB (limit %.1f)\n", peakHeap / 1048576.0, o_.maxHeapMiB);
      status = 1;
    }
    if (o_.levels >= 100 && trend / 1024 > o_.maxGrowthKiB) {
      std::printf("FAIL: the heap grows by %.1f KiB per level (limit %.1f)\n", trend / 1024, o_.maxGrowthKiB);
      status = 1;
    }
    return status;
  }

  Options o_;
  Bot bot_;
  std::unique_ptr<GameApp> app_;
  std::unique_ptr<GameScriptTarget> target_;
  std::vector<Sample> samples_;
  std::map<std::string, int> phases_, refused_;
  std::string want_;
  int lineNumber_ = 0, restarts_ = 0, day_ = 0, noSpiritTries_ = 0, lastMax_ = 0;
};

int usage() {
  std::fprintf(stderr,
               "usage: soak --assets DIR [--levels N] [--seed N] [--ads PATTERN] [--data-dir DIR] "
               "[--max-growth-kib K] [--max-heap-mib M] [--samples] [--window] [--frames-per-second N] "
               "[--time-server URL] "
               "[--one-language]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
    if (a == "--assets")
      o.assets = value();
    else if (a == "--levels")
      o.levels = std::atoi(value().c_str());
    else if (a == "--seed")
      o.seed = std::strtoull(value().c_str(), nullptr, 10);
    else if (a == "--ads")
      o.ads = value();
    else if (a == "--data-dir")
      o.dataDir = value();
    else if (a == "--max-growth-kib")
      o.maxGrowthKiB = std::atof(value().c_str());
    else if (a == "--max-heap-mib")
      o.maxHeapMiB = std::atof(value().c_str());
    else if (a == "--samples")
      o.samples = true;
    else if (a == "--window")
      o.window = true;
    else if (a == "--frames-per-second")
      o.framesPerSecond = std::atoi(value().c_str());
    else if (a == "--time-server")
      o.timeServer = value();
    else if (a == "--one-language")
      o.oneLanguage = true;
    else
      return usage();
  }
  if (o.assets.empty() || o.levels < 1 || o.levels > 300 || o.framesPerSecond < 0) return usage();
  const bool ownDir = o.dataDir.empty();
  if (ownDir) o.dataDir = fs::temp_directory_path() / ("mervalo-soak-" + std::to_string(::getpid()));
  fs::remove_all(o.dataDir);
  if (!o.window) ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
  ::setenv("SDL_AUDIODRIVER", "dummy", 0);
  const int status = Soak(o).run();
  if (ownDir) fs::remove_all(o.dataDir);
  return status;
}
