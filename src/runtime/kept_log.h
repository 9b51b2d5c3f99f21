// The platform log as the scripted mode reads it: each line goes on to the shell's own sink (standard error,
// the phone's log) and is kept for the `log` command.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/services/log_sink.h"

namespace mervalo {

class KeptLog final : public LogSink {
 public:
  // `echo` may be null: the lines are only kept.
  explicit KeptLog(LogSink* echo = nullptr) : echo_(echo) {}
  void write(std::string_view line) override {
    if (echo_) echo_->write(line);
    // Nobody takes the lines in a windowed run: keep only the recent ones.
    if (pending_.size() >= kKept) pending_.erase(pending_.begin(), pending_.begin() + kKept / 2);
    pending_.emplace_back(line);
  }
  // The lines since the last take, oldest first.
  std::vector<std::string> take() { return std::exchange(pending_, {}); }

 private:
  static constexpr size_t kKept = 10000;
  LogSink* echo_;
  std::vector<std::string> pending_;
};

}  // namespace mervalo
