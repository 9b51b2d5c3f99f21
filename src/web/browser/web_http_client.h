// HTTP GET in a page, through the page's `mervaloHttp` (src/web/page/http.js): replies are delivered by
// `poll`, between frames, as the curl client does on the desktop.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/services/http_client.h"

namespace mervalo {

class WebHttpClient final : public HttpClient {
 public:
  enum class Mode {
    Fetch,     // play: the request runs while frames go on, and its reply comes when it comes
    Blocking,  // the scripted mode's virtual clock: its lines stop before the next frame while a request is
               // out (WebScriptShell), so the reply lands on the frame after it, as the desktop's script
               // waits for it
  };
  struct Limits {
    std::chrono::milliseconds totalTimeout{10000};
    std::size_t maxBody = 64 * 1024;  // a longer reply is dropped as a network error
  };

  WebHttpClient(Mode mode, Limits limits) : mode_(mode), limits_(limits) {}
  explicit WebHttpClient(Mode mode) : WebHttpClient(mode, Limits{}) {}
  // Requests in flight are dropped; their callbacks are never called.
  ~WebHttpClient() override = default;

  // Starts a GET; `done` is called from a later `poll`, never from here.
  void get(std::string_view url, std::function<void(const HttpReply&)> done) override;
  // Calls the callbacks of the requests that finished. A callback may start new requests.
  void poll() override;

  std::size_t pending() const { return waiting_.size(); }
  // Requests the page has not finished yet (their replies not in, nor given up on after the time-out).
  bool outstanding() const;
  Mode mode() const { return mode_; }

 private:
  Mode mode_;
  Limits limits_;
  std::map<std::uint64_t, std::function<void(const HttpReply&)>> waiting_;
  std::uint64_t lastId_ = 0;
  bool polling_ = false;
};

}  // namespace mervalo
