#include "platform/net/desktop_http_client.h"

#include <utility>

namespace mervalo {

DesktopHttpClient::DesktopHttpClient(Limits limits) : limits_(limits), plain_(limits) {}

DesktopHttpClient::~DesktopHttpClient() = default;

void DesktopHttpClient::get(std::string_view url, std::function<void(const HttpReply&)> done) {
  if (PlainHttpClient::serves(url)) return plain_.get(url, std::move(done));
  if (!curl_) curl_ = std::make_unique<CurlHttpClient>(limits_);
  curl_->get(url, std::move(done));
}

void DesktopHttpClient::poll() {
  plain_.poll();
  if (curl_) curl_->poll();
}

void DesktopHttpClient::waitForActivity(std::chrono::milliseconds most) {
  // One of the two waits at a time; the other is looked at on the next call.
  if (plain_.pending() > 0) plain_.waitForActivity(curl_ && curl_->pending() > 0 ? most / 2 : most);
  if (curl_ && curl_->pending() > 0) curl_->waitForActivity(plain_.pending() > 0 ? most / 2 : most);
}

}  // namespace mervalo
