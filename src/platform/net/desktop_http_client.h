// The desktop game's HTTP client: http:// addresses with a numeric host over plain sockets, every other
// address (https, a host name to resolve) through libcurl, which is opened on the first such request. A game
// that asks only http://127.0.0.1 (local play, the tests) or nothing never maps libcurl and its TLS stack.
#pragma once

#include <chrono>
#include <cstddef>
#include <memory>

#include "platform/curl/curl_http_client.h"
#include "platform/net/plain_http_client.h"

namespace mervalo {

class DesktopHttpClient final : public HttpClient {
 public:
  using Limits = CurlHttpClient::Limits;

  explicit DesktopHttpClient(Limits limits);
  DesktopHttpClient() : DesktopHttpClient(Limits{}) {}
  ~DesktopHttpClient() override;

  void get(std::string_view url, std::function<void(const HttpReply&)> done) override;
  void poll() override;
  std::size_t pending() const { return plain_.pending() + (curl_ ? curl_->pending() : 0); }
  void waitForActivity(std::chrono::milliseconds most);
  // Whether libcurl has been asked for (and so loaded, where it could be).
  bool curlStarted() const { return curl_ != nullptr; }

 private:
  Limits limits_;
  PlainHttpClient plain_;
  std::unique_ptr<CurlHttpClient> curl_;
};

}  // namespace mervalo
