// The analytics events the desktop host receives, one JSON line each, appended to a file so that a run's
// events can be read afterwards: {"t": game seconds, "method": "LogEvent", "args": ["mervalo_x", ""]}.
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string_view>

#include "engine/services/host_channel.h"

namespace mervalo {

class LogSink;

class EventsFile {
 public:
  // No path: events are not kept.
  EventsFile(std::optional<std::filesystem::path> path, LogSink& log) : path_(std::move(path)), log_(log) {}

  // A line that cannot be written is dropped; the first such failure is logged, the game never stops.
  void append(double seconds, std::string_view method, std::span<const HostArg> args);
  const std::optional<std::filesystem::path>& path() const { return path_; }

 private:
  std::optional<std::filesystem::path> path_;
  LogSink& log_;
  bool failureLogged_ = false;
};

}  // namespace mervalo
