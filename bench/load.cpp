// Start-up cost of the shipped data: the 300 layouts and the currency table through ReadJSON, next to
// only reading the bytes and to reading plus a bare parse that touches the same members. In-process, for
// profiling; the fair comparison is bench/bare/bare_load, a program of its own that links simdjson alone.
//   bench_load [--benchmark_filter=...]   (run from anywhere; the assets come from the source tree)
#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <string>
#include <vector>

#include "bare/bare_parse.h"
#include "engine/services/log_sink.h"
#include "game/data/public.h"
#include "game/data/read_json.h"
#include "platform/files/file_resources.h"

namespace {

using namespace mervalo;
namespace od = simdjson::ondemand;
using bare::bareLayout;
using bare::bareMoney;

// Built on the first call and kept until the program ends, so the benchmarks share one instance
// and the pointer handed to ReadJSON stays valid.
const FileResources& assets() {
  static const FileResources resources(MERVALO_SOURCE_ASSETS);
  return resources;
}

// The order matters: the 300 layouts come first and the currency table last, and BM_ReadAndParse
// tells them apart by position alone.
std::vector<std::string> allPaths() {
  std::vector<std::string> paths;
  for (int n = 1; n <= 300; ++n) paths.push_back("JSON/" + std::to_string(n));
  paths.push_back("JSON/money");
  return paths;
}

void BM_ReadBytes(benchmark::State& state) {
  const auto paths = allPaths();
  for (auto _ : state) {
    std::size_t bytes = 0;
    for (const auto& path : paths) bytes += assets().read(path)->size();
    benchmark::DoNotOptimize(bytes);
  }
}

void BM_ReadAndParse(benchmark::State& state) {
  const auto paths = allPaths();
  // One parser serves every file, so its buffers are reused. It can hold one open document at a
  // time, which works because each helper finishes with its document before returning.
  od::parser parser;
  for (auto _ : state) {
    double sum = 0;
    // Stops one short of the end: with 301 paths, k runs from 0 to 299 and the currency table is
    // left for bareMoney.
    for (std::size_t k = 0; k + 1 < paths.size(); ++k) {
      auto bytes = *assets().read(paths[k]);
      sum += bareLayout(parser, bytes);
    }
    auto money = *assets().read(paths.back());
    sum += bareMoney(parser, money);
    benchmark::DoNotOptimize(sum);
  }
}

void BM_ReadJsonFullLoad(benchmark::State& state) {
  MemoryLog log;
  Public pub;
  ReadJSON reader;
  reader.bind(&assets(), log, pub);
  for (auto _ : state) {
    pub.LevelInfo.clear();
    pub.MoneyInfo.clear();
    for (int n = 1; n <= 300; ++n) {
      if (reader.loadLayout("JSON/" + std::to_string(n))) state.SkipWithError("layout failed");
    }
    if (reader.loadMoneyTable()) state.SkipWithError("money failed");
    benchmark::DoNotOptimize(pub.LevelInfo.data());
  }
}

BENCHMARK(BM_ReadBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadAndParse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadJsonFullLoad)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
