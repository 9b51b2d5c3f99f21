/*
 * Fetches the time server's clock over HTTP. ask() stores the callback and sends; receive() parses
 * the reply into serverData, then runs the callback. A failed request or unreadable reply is only
 * logged: serverData keeps its earlier value and the callback does not run.
 */
#include "game/economy/http_server.h"

#include "engine/services/http_client.h"
#include "engine/services/log_sink.h"

namespace mervalo {
namespace {

std::string timeURL(std::string base) {
  // Empty stays empty, so send() can tell that no server is configured instead of requesting a
  // bare path.
  if (base.empty()) return {};
  while (!base.empty() && base.back() == '/') base.pop_back();  // the path brings its own slash
  return base + TimeClient::kPath;
}

}  // namespace

TimeClient::TimeClient(HttpClient* http, const std::string& timeServer, LogSink& log)
    : httpURL(timeURL(timeServer)), http_(http), log_(log) {}

void TimeClient::ask(std::function<void()> callback) {
  action = std::move(callback);
  send();
}

void TimeClient::send() {
  if (!http_ || httpURL.empty()) {
    if (!toldUnconfigured_)
      log_.write("No time server configured; energy regenerates only while the game runs");
    toldUnconfigured_ = true;
    return;
  }
  // The reply may arrive after this client is gone; the weak pointer is tested before any member
  // is touched.
  http_->get(httpURL, [this, alive = std::weak_ptr<int>(alive_)](const HttpReply& reply) {
    if (alive.expired()) return;
    receive(reply);
  });
}

void TimeClient::receive(const HttpReply& reply) {
  if (reply.networkError || reply.status >= 400) {
    if (!reply.error.empty()) {
      log_.write(reply.error);
    } else if (reply.networkError) {
      log_.write("Time request failed: no answer");
    } else {
      log_.write("Time request failed: HTTP " + std::to_string(reply.status));
    }
    return;
  }
  std::string why;
  auto parsed = parseServerData(reply.body, why);
  if (!parsed) {
    log_.write("Time reply ignored: " + why);
    return;
  }
  serverData = std::move(*parsed);
  if (action) {
    auto pending = action;  // the callback may start another request, which replaces `action`
    pending();
  }
}

}  // namespace mervalo
