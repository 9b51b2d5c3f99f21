// The bare program beside the game's loading figure: simdjson alone. It reads the 300 layouts and the
// currency table from ASSETS/JSON into their buffers and parses the members the game reads, --runs times,
// and prints the median time of one whole load in ms.
//   bare_load [--runs N] ASSETS
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bare_parse.h"

namespace {

bool readFile(const std::string& path, std::string& into) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return false;
  std::fseek(file, 0, SEEK_END);
  const long size = std::ftell(file);
  std::fseek(file, 0, SEEK_SET);
  into.resize(static_cast<std::size_t>(std::max(0L, size)));
  const bool read = std::fread(into.data(), 1, into.size(), file) == into.size();
  std::fclose(file);
  return read;
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 20;
  const char* assets = nullptr;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc)
      runs = std::atoi(argv[++i]);
    else
      assets = argv[i];
  }
  if (!assets || runs < 1) {
    std::fprintf(stderr, "usage: bare_load [--runs N] ASSETS\n");
    return 2;
  }
  simdjson::ondemand::parser parser;
  std::vector<double> times;
  double sum = 0;
  for (int run = 0; run < runs; ++run) {
    const auto start = std::chrono::steady_clock::now();
    std::string bytes;
    for (int n = 1; n <= 300; ++n) {
      if (!readFile(std::string(assets) + "/JSON/" + std::to_string(n) + ".json", bytes)) return 1;
      sum += static_cast<double>(mervalo::bare::bareLayout(parser, bytes));
    }
    if (!readFile(std::string(assets) + "/JSON/money.json", bytes)) return 1;
    sum += mervalo::bare::bareMoney(parser, bytes);
    times.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(times.begin(), times.end());
  std::printf("load %.3f ms (median of %d; checksum %.0f)\n", times[times.size() / 2], runs, sum);
  return 0;
}
