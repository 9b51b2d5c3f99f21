// Where diagnostic lines go. The platform prints them; tests and the scripted mode collect them.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace mervalo {

class LogSink {
 public:
  virtual ~LogSink() = default;
  virtual void write(std::string_view line) = 0;
};

// Drops every line: what code is given when nobody listens, so callers never check for a log.
class NullLog final : public LogSink {
 public:
  void write(std::string_view) override {}
  // Stateless, so one shared object serves everybody.
  static LogSink& instance() {
    static NullLog log;
    return log;
  }
};

// Keeps every line; `take` hands over what arrived since the last call.
class MemoryLog final : public LogSink {
 public:
  void write(std::string_view line) override { lines_.emplace_back(line); }
  std::vector<std::string> take() { return std::exchange(lines_, {}); }
  const std::vector<std::string>& lines() const { return lines_; }

 private:
  std::vector<std::string> lines_;
};

}  // namespace mervalo
