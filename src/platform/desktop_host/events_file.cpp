#include "platform/desktop_host/events_file.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <string>

#include "engine/services/log_sink.h"
#include "platform/desktop_host/host_arg_json.h"

namespace mervalo {

void EventsFile::append(double seconds, std::string_view method, std::span<const HostArg> args) {
  if (!path_) return;
  const nlohmann::json line = {
      {"t", std::round(seconds * 1000) / 1000},  // frames of 1/60 s add up to 12.000001 otherwise
      {"method", method},
      {"args", hostArgsJson(args)},
  };
  // Bytes that are not UTF-8 would make the line unreadable as JSON: they are replaced.
  const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + '\n';
  errno = 0;
  std::ofstream out(*path_, std::ios::app | std::ios::binary);
  if (out) out.write(text.data(), static_cast<std::streamsize>(text.size()));
  if (out) out.flush();
  if (out || failureLogged_) return;
  failureLogged_ = true;
  log_.write("Events cannot be written to " + path_->string() +
             (errno ? std::string(": ") + std::strerror(errno) : std::string()) +
             " (events that cannot be written are dropped; this is said once)");
}

}  // namespace mervalo
