// Start-up cost of the shipped data: the 300 layouts and the currency table through ReadJSON, next to
// only reading the bytes and to reading plus a bare parse that touches the same members.
//   bench_load [--benchmark_filter=...]   (run from anywhere; the assets come from the source tree)
#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <string>
#include <vector>

#include "engine/services/log_sink.h"
#include "game/data/public.h"
#include "game/data/read_json.h"
#include "platform/files/file_resources.h"

namespace {

using namespace mervalo;
namespace od = simdjson::ondemand;

const FileResources& assets() {
  static const FileResources resources(MERVALO_SOURCE_ASSETS);
  return resources;
}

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

// The least a loader can do: the same members, summed, no records and no checks.
long bareLayout(od::parser& parser, std::string& bytes) {
  bytes.reserve(bytes.size() + simdjson::SIMDJSON_PADDING);
  long sum = 0;
  od::document doc = parser.iterate(bytes);
  for (auto field : doc.get_object()) {
    const std::string_view key = field.unescaped_key();
    if (key == "ColorType") {
      sum += field.value().get_int64();
    } else if (key == "layers") {
      for (auto layer : field.value().get_array()) {
        for (auto object : layer["objects"].get_array()) {
          for (auto member : object.get_object()) {
            const std::string_view name = member.unescaped_key();
            if (name == "width" || name == "height") {
              sum += member.value().get_int64();
            } else if (name == "x" || name == "y") {
              sum += static_cast<long>(member.value().get_double());
            } else if (name == "properties") {
              for (auto property : member.value().get_array()) {
                auto value = property["value"];
                sum += value.type() == od::json_type::string ? 0 : value.get_int64().value();
                break;
              }
            }
          }
        }
        break;
      }
    }
  }
  return sum;
}

double bareMoney(od::parser& parser, std::string& bytes) {
  bytes.reserve(bytes.size() + simdjson::SIMDJSON_PADDING);
  double sum = 0;
  od::document doc = parser.iterate(bytes);
  for (auto row : doc.get_array()) {
    for (auto member : row.get_object()) sum += member.value().get_double();
  }
  return sum;
}

void BM_ReadAndParse(benchmark::State& state) {
  const auto paths = allPaths();
  od::parser parser;
  for (auto _ : state) {
    double sum = 0;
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
