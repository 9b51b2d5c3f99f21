// HTTP GET on libcurl's multi interface: no threads; transfers advance only inside `poll`, which the frame
// loop calls once per frame, so every reply is delivered on the UI thread between frames. libcurl is opened
// when the first client is made (curl_library.h), not linked.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/http_client.h"

typedef void CURLM;  // as curl/multi.h declares it

namespace mervalo {

struct CurlLibrary;

class CurlHttpClient final : public HttpClient {
 public:
  struct Limits {
    std::chrono::milliseconds connectTimeout{5000};
    std::chrono::milliseconds totalTimeout{10000};
    std::size_t maxBody = 64 * 1024;  // a longer reply is dropped as a network error
  };

  explicit CurlHttpClient(Limits limits);
  CurlHttpClient() : CurlHttpClient(Limits{}) {}
  // Pending requests are dropped; their callbacks are never called.
  ~CurlHttpClient() override;
  CurlHttpClient(const CurlHttpClient&) = delete;
  CurlHttpClient& operator=(const CurlHttpClient&) = delete;

  // Starts a GET; `done` is called from a later `poll`, never from here.
  void get(std::string_view url, std::function<void(const HttpReply&)> done) override;
  // Moves the transfers on without blocking and calls the callbacks of those that finished. A callback may
  // start new requests.
  void poll() override;

  // Requests started and not yet delivered.
  std::size_t pending() const { return requests_.size() + failed_.size(); }
  // Blocks until a transfer has something to do or `most` has passed. For tools and tests that wait on the
  // network; the frame loop never calls it.
  void waitForActivity(std::chrono::milliseconds most);

 private:
  struct Request;
  struct Finished {
    std::function<void(const HttpReply&)> done;
    HttpReply reply;
  };

  static std::size_t write(char* data, std::size_t size, std::size_t count, void* request);
  HttpReply replyOf(Request& request, int result) const;
  void fail(std::function<void(const HttpReply&)> done, std::string why);

  Limits limits_;
  const CurlLibrary* curl_;  // opened with the first client
  CURLM* multi_ = nullptr;
  std::vector<std::unique_ptr<Request>> requests_;
  std::vector<Finished> failed_;  // could not even start; reported on the next poll
  bool polling_ = false;
};

}  // namespace mervalo
