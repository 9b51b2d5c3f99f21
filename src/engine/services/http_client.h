// Asynchronous HTTP GET, completed between frames on the UI thread.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace mervalo {

struct HttpReply {
  bool networkError = false;  // no answer at all (refused, timed out, too large)
  int status = 0;             // HTTP status when there was an answer
  std::string body;
  std::string error;  // what went wrong, for the log
};

class HttpClient {
 public:
  virtual ~HttpClient() = default;
  virtual void get(std::string_view url, std::function<void(const HttpReply&)> done) = 0;
  // Delivers finished requests; called once per frame.
  virtual void poll() = 0;
};

}  // namespace mervalo
