// Command line of the level checker.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace mervalo::levelcheck {

struct Options {
  std::string assets = "assets";
  int deals = 100;
  std::uint64_t seed = 1;
  std::size_t budget = 200000;  // solver positions per deal
  int firstLevel = 1;           // level numbers as players count them, 1-based
  int lastLevel = 300;
  std::string csv;
  std::string plot;
  std::optional<double> minSolvable;  // percent
  int threads = 0;                    // 0: one per core
  bool help = false;
};

// Parses argv; on a bad argument returns nothing and sets `error`.
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error);

extern const char* const kUsage;

}  // namespace mervalo::levelcheck
