// The platform log of the desktop, the page (the browser console) and the phone shell: every line goes to
// standard error.
#pragma once

#include <cstdio>
#include <string_view>

#include "engine/services/log_sink.h"

namespace mervalo {

class ConsoleLog final : public LogSink {
 public:
  void write(std::string_view line) override {
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
  }
};

}  // namespace mervalo
