// HTTP GET over plain sockets, for http:// addresses whose host is a numeric IP (the local time server, the
// tests): no TLS and no resolver, so nothing but the C library is needed. Non-blocking, no threads: like
// CurlHttpClient, transfers advance only inside `poll` and replies are delivered there. HTTP/1.1 with
// "Connection: close"; a reply is read to its declared length, its chunks' end or the connection's close.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/http_client.h"
#include "platform/curl/curl_http_client.h"

namespace mervalo {

class PlainHttpClient final : public HttpClient {
 public:
  using Limits = CurlHttpClient::Limits;

  explicit PlainHttpClient(Limits limits);
  PlainHttpClient() : PlainHttpClient(Limits{}) {}
  // Pending requests are dropped; their callbacks are never called.
  ~PlainHttpClient() override;
  PlainHttpClient(const PlainHttpClient&) = delete;
  PlainHttpClient& operator=(const PlainHttpClient&) = delete;

  // Whether `url` is one this client can fetch: http:// with a numeric IPv4 or [IPv6] host.
  static bool serves(std::string_view url);

  // Starts a GET; `done` is called from a later `poll`, never from here. An address it does not serve is a
  // network error.
  void get(std::string_view url, std::function<void(const HttpReply&)> done) override;
  void poll() override;

  std::size_t pending() const { return requests_.size(); }
  // Blocks until a socket has something to do or `most` has passed (tools and tests only).
  void waitForActivity(std::chrono::milliseconds most);

 private:
  struct Request;
  // Moves `request` on as far as its socket allows; true when it has finished (its reply set).
  bool advance(Request& request);

  Limits limits_;
  std::vector<std::unique_ptr<Request>> requests_;
  bool polling_ = false;
};

}  // namespace mervalo
