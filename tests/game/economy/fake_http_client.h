// An HTTP client that sends nothing: it keeps each request until the test answers it.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/services/http_client.h"

namespace mervalo::testing {

class FakeHttpClient final : public HttpClient {
 public:
  void get(std::string_view url, std::function<void(const HttpReply&)> done) override {
    urls.emplace_back(url);
    waiting_.push_back(std::move(done));
  }
  void poll() override {}

  void clear() {
    urls.clear();
    waiting_.clear();
  }
  std::size_t waiting() const { return waiting_.size(); }
  // Answers the oldest request still waiting; false if there is none.
  bool answer(const HttpReply& reply) {
    if (waiting_.empty()) return false;
    auto done = std::move(waiting_.front());
    waiting_.pop_front();
    done(reply);
    return true;
  }
  bool answerBody(std::string body, int status = 200) {
    HttpReply reply;
    reply.status = status;
    reply.body = std::move(body);
    return answer(reply);
  }
  bool answerTime(long long ms) {
    return answerBody(R"({"code":0,"errmsg":"","data":")" + std::to_string(ms) + "\"}");
  }

  std::vector<std::string> urls;  // every request, in order

 private:
  std::deque<std::function<void(const HttpReply&)>> waiting_;
};

}  // namespace mervalo::testing
