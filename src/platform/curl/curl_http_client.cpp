/*
 * Runs HTTP GETs side by side on one libcurl multi handle, driven entirely by the caller's
 * polling. A request is configured on its own easy handle and joined to the multi handle; one that
 * cannot start is queued as a ready-made failure instead. Each poll moves the transfers on, turns
 * finished ones into replies, and then delivers these together with the queued failures. Callers
 * therefore get their answer the same way whether the request failed early or ran to its end.
 */
#include "platform/curl/curl_http_client.h"

#include <algorithm>
#include <utility>

#include "platform/curl/curl_library.h"

namespace mervalo {
namespace {

constexpr const char* kTooLarge = "reply too large";

}  // namespace

// libcurl keeps raw pointers to this object and to its error buffer while the transfer runs, so it
// must not move. The list holds unique_ptrs for that reason: when the vector grows, only the
// pointers are relocated.
struct CurlHttpClient::Request {
  const CurlLibrary* curl = nullptr;
  CURL* easy = nullptr;
  std::function<void(const HttpReply&)> done;
  std::string body;
  std::size_t maxBody = 0;
  bool tooLarge = false;
  char error[CURL_ERROR_SIZE] = {};

  ~Request() {
    if (easy) curl->easy_cleanup(easy);
  }
};

CurlHttpClient::CurlHttpClient(Limits limits) : limits_(limits), curl_(curlLibrary()) {
  if (curl_) multi_ = curl_->multi_init();
}

// Easy handles leave the multi handle before they are freed, and the multi handle goes last, the
// order libcurl asks for. Without the library the list is empty and multi_ is null, so curl_ is
// not dereferenced.
CurlHttpClient::~CurlHttpClient() {
  for (auto& request : requests_) curl_->multi_remove_handle(multi_, request->easy);
  requests_.clear();
  if (multi_) curl_->multi_cleanup(multi_);
}

std::size_t CurlHttpClient::write(char* data, std::size_t size, std::size_t count, void* userdata) {
  auto& request = *static_cast<Request*>(userdata);
  const std::size_t bytes = size * count;
  // The body never grows past maxBody, so the subtraction cannot wrap. With a cap of 65536 and
  // 65000 bytes held, 536 remain: a chunk of 600 is refused whole and not cut to fit.
  if (bytes > request.maxBody - request.body.size()) {
    request.tooLarge = true;
    return 0;  // anything but `bytes` aborts the transfer
  }
  request.body.append(data, bytes);
  return bytes;
}

// Queues the failure rather than calling `done` here, which keeps get from running a callback
// before it returns.
void CurlHttpClient::fail(std::function<void(const HttpReply&)> done, std::string why) {
  Finished finished{std::move(done), {}};
  finished.reply.networkError = true;
  finished.reply.error = std::move(why);
  failed_.push_back(std::move(finished));
}

void CurlHttpClient::get(std::string_view url, std::function<void(const HttpReply&)> done) {
  if (!curl_) return fail(std::move(done), "libcurl could not be loaded");
  if (!multi_) return fail(std::move(done), "the HTTP client could not start");
  auto request = std::make_unique<Request>();
  request->curl = curl_;
  request->easy = curl_->easy_init();
  if (!request->easy) return fail(std::move(done), "the HTTP client could not start");
  request->done = std::move(done);
  request->maxBody = limits_.maxBody;

  CURL* easy = request->easy;
  // A string_view need not end in a null character, which libcurl requires of the URL; the copy
  // adds it.
  const std::string address(url);
  // Only the URL and the scheme restriction decide `ok`. If the loaded libcurl does not accept the
  // restriction, the request is refused rather than sent without it.
  bool ok = curl_->easy_setopt(easy, CURLOPT_URL, address.c_str()) == CURLE_OK;
  // Only plain web addresses: no file://, no other schemes a bad setting could smuggle in.
  ok = ok && curl_->easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK;
  curl_->easy_setopt(easy, CURLOPT_HTTPGET, 1L);
  // Redirects are not followed: a 302 reaches the caller as a reply with status 302 and no error
  // text.
  curl_->easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
  // Keeps libcurl from using signals for its timeouts, which would affect the whole process.
  curl_->easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_->easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(limits_.connectTimeout.count()));
  curl_->easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(limits_.totalTimeout.count()));
  // A declared length over the cap stops before the body; the write callback catches the rest.
  curl_->easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits_.maxBody));
  // A proxy from the environment must not see requests to this machine.
  curl_->easy_setopt(easy, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
  curl_->easy_setopt(easy, CURLOPT_USERAGENT, "mervalo");
  curl_->easy_setopt(easy, CURLOPT_WRITEFUNCTION, &CurlHttpClient::write);
  curl_->easy_setopt(easy, CURLOPT_WRITEDATA, request.get());
  curl_->easy_setopt(easy, CURLOPT_ERRORBUFFER, request->error);
  if (!ok) return fail(std::move(request->done), "cannot request " + address);
  if (curl_->multi_add_handle(multi_, easy) != CURLM_OK)
    return fail(std::move(request->done), "the HTTP client could not start a request");
  requests_.push_back(std::move(request));
}

HttpReply CurlHttpClient::replyOf(Request& request, int result) const {
  HttpReply reply;
  const auto code = static_cast<CURLcode>(result);
  // Checked before the general error case, because a transfer aborted by the write callback ends
  // with a plain write error that would hide the real cause.
  if (request.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
    reply.networkError = true;
    reply.error = kTooLarge;
    return reply;
  }
  if (code != CURLE_OK) {
    reply.networkError = true;
    // The buffer stays empty when libcurl has no details to give; the generic text for the code
    // then stands in.
    reply.error = request.error[0] ? request.error : curl_->easy_strerror(code);
    return reply;
  }
  long status = 0;
  curl_->easy_getinfo(request.easy, CURLINFO_RESPONSE_CODE, &status);
  reply.status = static_cast<int>(status);
  // Moves the body out, so this works once per request. A 404 still delivers its body, with the
  // error "HTTP status 404" and without being marked a network error.
  reply.body = std::move(request.body);
  if (status >= 400) reply.error = "HTTP status " + std::to_string(status);
  return reply;
}

void CurlHttpClient::poll() {
  // A callback that polls again would deliver replies out of order; the outer poll finishes the work.
  if (polling_) return;
  polling_ = true;

  // Early failures are taken first and so delivered ahead of this round's transfers. Any that
  // callbacks add land in the emptied list and wait for the next poll.
  std::vector<Finished> finished = std::move(failed_);
  failed_.clear();
  if (!requests_.empty()) {
    int running = 0;
    curl_->multi_perform(multi_, &running);
    int left = 0;
    while (CURLMsg* message = curl_->multi_info_read(multi_, &left)) {
      if (message->msg != CURLMSG_DONE) continue;
      // Handle and result are copied out because the message is no longer valid once the handle is
      // removed from the multi handle.
      CURL* easy = message->easy_handle;
      const CURLcode result = message->data.result;
      const auto it = std::find_if(requests_.begin(), requests_.end(),
                                   [easy](const auto& request) { return request->easy == easy; });
      if (it == requests_.end()) continue;
      curl_->multi_remove_handle(multi_, easy);
      // Taking ownership before the erase keeps the request alive until its reply and callback
      // have been moved out; its easy handle is freed at the end of this round of the loop.
      std::unique_ptr<Request> request = std::move(*it);
      requests_.erase(it);
      HttpReply reply = replyOf(*request, result);
      finished.push_back({std::move(request->done), std::move(reply)});
    }
  }
  // Callbacks run after the bookkeeping so that one may start a new request.
  for (auto& item : finished)
    if (item.done) item.done(item.reply);
  polling_ = false;
}

void CurlHttpClient::waitForActivity(std::chrono::milliseconds most) {
  // Queued early failures do not count here: with nothing else pending this returns at once, and
  // the next poll delivers them.
  if (!multi_ || requests_.empty()) return;
  curl_->multi_poll(multi_, nullptr, 0, static_cast<int>(most.count()), nullptr);
}

}  // namespace mervalo
