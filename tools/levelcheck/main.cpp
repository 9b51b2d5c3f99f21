// Checks every level layout: the data rules, and how often a random deal can be cleared without aids
// (exact search) and by a greedy player.
#include <algorithm>
#include <atomic>
#include <fstream>
#include <iostream>
#include <thread>

#include "engine/services/log_sink.h"
#include "game/board/layout_rules.h"
#include "game/data/read_json.h"
#include "level_report.h"
#include "options.h"
#include "platform/files/file_resources.h"
#include "plot.h"

using namespace mervalo;
using namespace mervalo::levelcheck;

namespace {

class StderrLog final : public LogSink {
 public:
  void write(std::string_view line) override { std::cerr << line << '\n'; }
};

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  // Exit codes: 2 for a bad command line, 1 when a level fails, 0 otherwise.
  const auto options = parseOptions(std::vector<std::string>(argv + 1, argv + argc), error);
  if (!options) {
    std::cerr << "levelcheck: " << error << '\n' << kUsage;
    return 2;
  }
  if (options->help) {
    std::cout << kUsage;
    return 0;
  }

  FileResources resources(options->assets);
  MemoryLog loadLog;
  ReadJSON reader;
  reader.bind(&resources, loadLog);
  // Both ends count: levels 5 to 8 make four slots, with level 5 in slot 0 and its layout read
  // from JSON/5.
  const int count = options->lastLevel - options->firstLevel + 1;
  // Both vectors get their full size here and never grow, so the workers can use their elements by
  // reference.
  std::vector<LevelInfoRoot> layouts(static_cast<std::size_t>(count));
  std::vector<LevelReport> reports(static_cast<std::size_t>(count));
  for (int k = 0; k < count; ++k) {
    LevelReport& report = reports[static_cast<std::size_t>(k)];
    report.level = options->firstLevel + k;
    const std::string path = "JSON/" + std::to_string(report.level);
    // A layout that did not load has nothing to check, so its load error stands alone; one that
    // loads can gather several problems.
    if (auto loadError = reader.readLayout(path, layouts[static_cast<std::size_t>(k)])) {
      report.problems.push_back(loadError->message());
      continue;
    }
    for (const LayoutViolation& v : checkLayoutRules(layouts[static_cast<std::size_t>(k)]))
      report.problems.push_back(v.message());
    // The game builds such a layout, but a level it ships keeps its tiles off the board's rim.
    if (std::string rim = overTheRim(layouts[static_cast<std::size_t>(k)]); !rim.empty())
      report.problems.push_back(std::move(rim));
  }

  const DealSettings settings{options->deals, options->seed, options->budget};
  // hardware_concurrency may return 0 when the core count is unknown, and the max keeps one worker
  // even then.
  const unsigned threads = options->threads > 0 ? static_cast<unsigned>(options->threads)
                                                : std::max(1u, std::thread::hardware_concurrency());
  std::atomic<int> next{0};
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < threads; ++t)
    pool.emplace_back([&] {
      // The shared counter gives each slot to one worker, so no two threads write the same report
      // and no mutex is needed. A worker stops once it draws a number at or past count.
      for (int k = next++; k < count; k = next++)
        dealAndPlay(layouts[static_cast<std::size_t>(k)], settings, reports[static_cast<std::size_t>(k)]);
    });
  // The reports may be read only after every worker has joined.
  for (std::thread& t : pool) t.join();

  writeTable(std::cout, reports);
  if (!options->csv.empty()) {
    std::ofstream csv(options->csv);
    writeCsv(csv, reports);
    if (!csv) std::cerr << "levelcheck: cannot write " << options->csv << '\n';
  }
  // A plot or CSV that fails is named on stderr but does not change the exit code.
  if (!options->plot.empty() && !writePlot(reports, options->plot, error))
    std::cerr << "levelcheck: " << error << '\n';

  int failing = 0;
  for (const LevelReport& r : reports) {
    // The bar itself passes: with a minimum of 95, 95 solvable of 100 is enough and 94 fails. No
    // deals count as 0 percent, so a level without any falls below a positive bar; problems are
    // therefore tested first below, to report it as broken.
    const bool belowBar = options->minSolvable && r.percent(r.solvable) < *options->minSolvable;
    if (!r.problems.empty() || belowBar) {
      ++failing;
      if (r.problems.empty())
        std::cerr << "levelcheck: level " << r.level << " below the bar: " << r.solvable << " of " << r.deals
                  << " deals solvable (" << r.unknown << " unknown)\n";
      else
        std::cerr << "levelcheck: level " << r.level << " broken: " << r.problems.front() << '\n';
    }
  }
  if (failing > 0) {
    std::cerr << "levelcheck: " << failing << " of " << count << " levels fail\n";
    return 1;
  }
  return 0;
}
