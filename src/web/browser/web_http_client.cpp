#include "web/browser/web_http_client.h"

#include <emscripten.h>

#include <cstdlib>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// clang-format off
EM_JS(void, mervalo_http_get, (double id, const char* url, double timeoutMs, double maxBytes), {
  window.mervaloHttp.get(id, UTF8ToString(url), timeoutMs, maxBytes);
});

EM_JS(int, mervalo_http_outstanding, (), { return window.mervaloHttp.outstanding(); });

// The finished requests as a JSON array of [id, networkError, status, body, error]; null when none.
EM_JS(char*, mervalo_http_take_done, (), {
  var list = window.mervaloHttp.takeDone();
  if (!list.length) return 0;
  var text = JSON.stringify(list);
  return allocateUTF8(text);
});
// clang-format on

namespace mervalo {

void WebHttpClient::get(std::string_view url, std::function<void(const HttpReply&)> done) {
  const std::uint64_t id = ++lastId_;
  waiting_.emplace(id, std::move(done));
  const std::string address(url);
  mervalo_http_get(static_cast<double>(id), address.c_str(),
                   static_cast<double>(limits_.totalTimeout.count()), static_cast<double>(limits_.maxBody));
}

bool WebHttpClient::outstanding() const { return mervalo_http_outstanding() > 0; }

void WebHttpClient::poll() {
  // A callback that polls again would deliver replies out of order; the outer poll finishes the work.
  if (polling_) return;
  char* text = mervalo_http_take_done();
  if (!text) return;
  const nlohmann::json list = nlohmann::json::parse(text, nullptr, false);
  std::free(text);
  if (!list.is_array()) return;

  polling_ = true;
  std::vector<std::pair<std::function<void(const HttpReply&)>, HttpReply>> finished;
  for (const nlohmann::json& r : list) {
    if (!r.is_array() || r.size() != 5 || !r[0].is_number() || !r[1].is_boolean() ||
        !r[2].is_number_integer() || !r[3].is_string() || !r[4].is_string())
      continue;
    const auto it = waiting_.find(static_cast<std::uint64_t>(r[0].get<double>()));
    if (it == waiting_.end()) continue;
    HttpReply reply;
    reply.networkError = r[1].get<bool>();
    reply.status = r[2].get<int>();
    reply.body = r[3].get<std::string>();
    reply.error = r[4].get<std::string>();
    finished.emplace_back(std::move(it->second), std::move(reply));
    waiting_.erase(it);
  }
  // Callbacks run after the bookkeeping so that one may start a new request.
  for (auto& [done, reply] : finished)
    if (done) done(reply);
  polling_ = false;
}

}  // namespace mervalo
