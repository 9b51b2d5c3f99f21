// The platform log: every line goes to standard error and is kept for the scripted mode's `log` command.
#pragma once

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "engine/services/log_sink.h"

namespace mervalo {

class ConsoleLog final : public LogSink {
 public:
  explicit ConsoleLog(bool echo = true) : echo_(echo) {}
  void write(std::string_view line) override {
    if (echo_) std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    // Nobody takes the lines in a windowed run: keep only the recent ones.
    if (pending_.size() >= kKept) pending_.erase(pending_.begin(), pending_.begin() + kKept / 2);
    pending_.emplace_back(line);
  }
  std::vector<std::string> take() { return std::exchange(pending_, {}); }

 private:
  static constexpr size_t kKept = 10000;
  bool echo_;
  std::vector<std::string> pending_;
};

}  // namespace mervalo
