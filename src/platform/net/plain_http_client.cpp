/*
 * Makes GET requests over non-blocking sockets without a thread of its own. get parses the
 * address, starts connecting and queues a Request; poll passes each queued one to advance, which
 * connects, sends, receives and parses as far as it can without waiting, until the reply is set.
 * Failures are stored as replies too, so callbacks run from poll and not from get. Data and time
 * limits are looked at only inside poll, so it has to be called regularly; waitForActivity merely
 * sleeps in between.
 */
#include "platform/net/plain_http_client.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <optional>
#include <utility>

namespace mervalo {
namespace {

using Clock = std::chrono::steady_clock;
constexpr const char* kTooLarge = "reply too large";
// Bytes that may arrive without the blank line that ends the head; also part of the cap on the
// whole reply.
constexpr std::size_t kMaxHead = 16 * 1024;

struct Address {
  sockaddr_storage socket{};
  socklen_t length = 0;
  std::string host;  // as written, for the Host header
  std::string target;
};

std::optional<Address> parse(std::string_view url) {
  constexpr std::string_view scheme = "http://";
  if (url.substr(0, scheme.size()) != scheme) return std::nullopt;
  url.remove_prefix(scheme.size());
  const std::size_t slash = url.find_first_of("/?#");
  const std::string_view authority = url.substr(0, slash);
  Address a;
  a.target = slash == std::string_view::npos ? "/" : std::string(url.substr(slash));
  if (const std::size_t hash = a.target.find('#'); hash != std::string::npos) a.target.erase(hash);
  if (a.target.empty() || a.target[0] != '/') a.target.insert(0, "/");
  std::string_view host = authority, port = "80";
  if (!authority.empty() && authority[0] == '[') {
    const std::size_t close = authority.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    host = authority.substr(1, close - 1);
    const std::string_view rest = authority.substr(close + 1);
    if (!rest.empty()) {
      if (rest[0] != ':') return std::nullopt;
      port = rest.substr(1);
    }
  } else if (const std::size_t colon = authority.rfind(':'); colon != std::string_view::npos) {
    host = authority.substr(0, colon);
    port = authority.substr(colon + 1);
  }
  int number = 0;
  const auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), number);
  // The whole port text must be a number from 1 to 65535: "80x", an empty port and 0 are refused.
  if (error != std::errc() || end != port.data() + port.size() || number < 1 || number > 65535)
    return std::nullopt;
  const std::string name(host);
  // Both pointers view the same zeroed storage; the form that parses decides the family and the
  // length.
  auto* v4 = reinterpret_cast<sockaddr_in*>(&a.socket);
  auto* v6 = reinterpret_cast<sockaddr_in6*>(&a.socket);
  if (inet_pton(AF_INET, name.c_str(), &v4->sin_addr) == 1) {
    v4->sin_family = AF_INET;
    v4->sin_port = htons(static_cast<std::uint16_t>(number));
    a.length = sizeof(sockaddr_in);
  } else if (inet_pton(AF_INET6, name.c_str(), &v6->sin6_addr) == 1) {
    v6->sin6_family = AF_INET6;
    v6->sin6_port = htons(static_cast<std::uint16_t>(number));
    a.length = sizeof(sockaddr_in6);
  } else {
    return std::nullopt;
  }
  a.host = std::string(authority);
  return a;
}

// Changes ASCII letters only, whatever the locale.
std::string lower(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

HttpReply networkError(std::string why) {
  HttpReply reply;
  reply.networkError = true;
  reply.error = std::move(why);
  return reply;
}

}  // namespace

// One GET from its start to its callback. It owns the socket and closes it when destroyed; once
// `reply` is set, advance does no more work on it.
struct PlainHttpClient::Request {
  std::function<void(const HttpReply&)> done;
  int fd = -1;
  bool connected = false;
  bool closed = false;  // by the server: what came is all there is
  std::string out;      // what is still to send
  std::string in;       // what came back, head and body
  // connectBy counts only until the connection stands; finishBy covers the whole request,
  // connecting included.
  Clock::time_point connectBy, finishBy;
  std::optional<HttpReply> reply;

  ~Request() {
    if (fd >= 0) ::close(fd);
  }
};

PlainHttpClient::PlainHttpClient(Limits limits) : limits_(limits) {}

// Requests still queued go without their callbacks being called.
PlainHttpClient::~PlainHttpClient() = default;

// Runs the full parse, so true here means get will not refuse the address. DesktopHttpClient sends
// everything else to libcurl.
bool PlainHttpClient::serves(std::string_view url) { return parse(url).has_value(); }

void PlainHttpClient::get(std::string_view url, std::function<void(const HttpReply&)> done) {
  auto request = std::make_unique<Request>();
  request->done = std::move(done);
  const auto address = parse(url);
  if (!address) {
    request->reply = networkError("cannot request " + std::string(url));
    requests_.push_back(std::move(request));
    return;
  }
  const auto now = Clock::now();
  request->connectBy = now + limits_.connectTimeout;
  request->finishBy = now + limits_.totalTimeout;
  // "Connection: close" asks the server to close after the reply, which is what ends a body sent
  // without a length.
  request->out = "GET " + address->target + " HTTP/1.1\r\nHost: " + address->host +
                 "\r\nUser-Agent: mervalo\r\nAccept: */*\r\nConnection: close\r\n\r\n";
  request->fd = ::socket(address->socket.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (request->fd < 0) {
    request->reply = networkError(std::string("no socket: ") + std::strerror(errno));
  } else {
    int yes = 1;
    ::setsockopt(request->fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
    // A non-blocking connect usually reports EINPROGRESS; advance learns the outcome later.
    if (::connect(request->fd, reinterpret_cast<const sockaddr*>(&address->socket), address->length) == 0)
      request->connected = true;
    else if (errno != EINPROGRESS)
      request->reply = networkError(std::string("cannot connect: ") + std::strerror(errno));
  }
  requests_.push_back(std::move(request));
}

// Returns true once r.reply is set, which tells poll to take the request out of the queue.
bool PlainHttpClient::advance(Request& r) {
  if (r.reply) return true;
  const auto now = Clock::now();
  if (!r.connected) {
    // Asks without waiting. Writable means the attempt is over, not that it worked; SO_ERROR tells
    // which.
    pollfd p{r.fd, POLLOUT, 0};
    if (::poll(&p, 1, 0) > 0) {
      int error = 0;
      socklen_t size = sizeof error;
      ::getsockopt(r.fd, SOL_SOCKET, SO_ERROR, &error, &size);
      if (error != 0) {
        r.reply = networkError(std::string("cannot connect: ") + std::strerror(error));
        return true;
      }
      r.connected = true;
    } else if (now >= r.connectBy) {
      r.reply = networkError("connection timed out");
      return true;
    }
  }
  if (r.connected) {
    while (!r.out.empty()) {
      // What the socket does not take stays in r.out for the next poll. MSG_NOSIGNAL keeps a
      // closed connection from ending the process with SIGPIPE.
      const ssize_t sent = ::send(r.fd, r.out.data(), r.out.size(), MSG_NOSIGNAL);
      if (sent <= 0) break;
      r.out.erase(0, static_cast<std::size_t>(sent));
    }
    char buffer[8192];
    for (;;) {
      const ssize_t got = ::recv(r.fd, buffer, sizeof buffer, 0);
      if (got > 0) {
        r.in.append(buffer, static_cast<std::size_t>(got));
        // Checked on every read, since a fast server could otherwise keep this loop running and
        // the buffer growing.
        if (r.in.size() > kMaxHead + limits_.maxBody + 64) {
          r.reply = networkError(kTooLarge);
          return true;
        }
        continue;
      }
      if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
      if (got < 0) {
        r.reply = networkError(std::string("receive failed: ") + std::strerror(errno));
        return true;
      }
      r.closed = true;
      break;
    }
    // The head, once it is all there, says how much body follows.
    const std::size_t headEnd = r.in.find("\r\n\r\n");
    if (headEnd == std::string::npos && r.in.size() > kMaxHead) {
      r.reply = networkError("reply head too long");
      return true;
    }
    if (headEnd != std::string::npos) {
      // Only raw bytes are kept between polls, so the head is parsed again each time. It is
      // lowered for matching header names; the body keeps its case.
      const std::string head = lower(std::string_view(r.in).substr(0, headEnd));
      int status = 0;
      // In "HTTP/1.1 200 OK" the status is characters 9 to 11, hence the least length of 12.
      if (head.rfind("http/1.", 0) != 0 || head.size() < 12 ||
          std::from_chars(head.data() + 9, head.data() + 12, status).ec != std::errc()) {
        r.reply = networkError("not an HTTP reply");
        return true;
      }
      // The line end before the name ties it to the start of a line, so "x-content-length" does
      // not match "content-length". The first match wins, the value comes back in lower case, and
      // the last header runs to the end of the head.
      const auto header = [&](std::string_view name) -> std::optional<std::string> {
        const std::string key = "\r\n" + std::string(name) + ":";
        const std::size_t at = head.find(key);
        if (at == std::string::npos) return std::nullopt;
        std::size_t from = at + key.size();
        const std::size_t to = head.find("\r\n", from);
        while (from < head.size() && head[from] == ' ') ++from;
        return head.substr(from, to == std::string::npos ? std::string::npos : to - from);
      };
      std::string_view body = std::string_view(r.in).substr(headEnd + 4);
      std::optional<std::string> complete;
      const bool closed = r.closed;
      if (const auto length = header("content-length")) {
        std::size_t want = 0;
        std::from_chars(length->data(), length->data() + length->size(), want);
        // Refused on the announced length, before the body has to arrive.
        if (want > limits_.maxBody) {
          r.reply = networkError(kTooLarge);
          return true;
        }
        if (body.size() >= want) complete = std::string(body.substr(0, want));
      } else if (const auto coding = header("transfer-encoding");
                 coding && coding->find("chunked") != std::string::npos) {
        // A chunk is its size in hex, a line end, the bytes and another line end. For
        // "5\r\nhello\r\n0\r\n\r\n", `line` is 1, the data starts at 3 and `at` moves to 10, where
        // size 0 ends the body.
        std::string decoded;
        std::size_t at = 0;
        for (;;) {
          const std::size_t line = body.find("\r\n", at);
          if (line == std::string_view::npos) break;
          std::size_t size = 0;
          std::from_chars(body.data() + at, body.data() + line, size, 16);
          if (size == 0) {
            complete = std::move(decoded);
            break;
          }
          if (decoded.size() + size > limits_.maxBody) {
            r.reply = networkError(kTooLarge);
            return true;
          }
          // A chunk not here in full is left for a later poll, which decodes again from the first
          // one.
          if (body.size() < line + 2 + size + 2) break;
          decoded.append(body.substr(line + 2, size));
          at = line + 2 + size + 2;
        }
        if (!complete && decoded.size() > limits_.maxBody) {
          r.reply = networkError(kTooLarge);
          return true;
        }
      } else {
        if (body.size() > limits_.maxBody) {
          r.reply = networkError(kTooLarge);
          return true;
        }
        // With neither header, only the server's closing marks the end of the body.
        if (closed) complete = std::string(body);
      }
      if (!complete && body.size() > limits_.maxBody + 64) {
        r.reply = networkError(kTooLarge);
        return true;
      }
      if (complete) {
        HttpReply reply;
        reply.status = status;
        reply.body = std::move(*complete);
        // A status such as 404 still counts as a reply: status and body are kept beside the error
        // text.
        if (status >= 400) reply.error = "HTTP status " + std::to_string(status);
        r.reply = std::move(reply);
        return true;
      }
      // Reached, for example, when 10 bytes were announced and only 7 came.
      if (closed) {
        r.reply = networkError("connection closed before the reply ended");
        return true;
      }
    } else if (r.closed) {
      r.reply = networkError("connection closed without a reply");
      return true;
    }
  }
  // Checked last, so a reply completed in this same call wins over the deadline.
  if (now >= r.finishBy) {
    r.reply = networkError("timed out");
    return true;
  }
  return false;
}

void PlainHttpClient::poll() {
  // A callback that polls again would deliver replies out of order; the outer poll finishes the work.
  if (polling_) return;
  polling_ = true;
  // Finished requests move here first, because a callback that calls get adds to requests_ and
  // would upset the loop over it. Their order is kept, so those finishing together are delivered
  // in the order they were asked for.
  std::vector<std::unique_ptr<Request>> finished;
  for (auto it = requests_.begin(); it != requests_.end();) {
    if (advance(**it)) {
      finished.push_back(std::move(*it));
      it = requests_.erase(it);
    } else {
      ++it;
    }
  }
  // Callbacks run after the bookkeeping so that one may start a new request.
  for (auto& request : finished)
    if (request->done) request->done(*request->reply);
  polling_ = false;
}

// Delivers nothing itself; poll has to follow. It returns at once when nothing is queued, and
// request deadlines do not shorten the wait.
void PlainHttpClient::waitForActivity(std::chrono::milliseconds most) {
  std::vector<pollfd> fds;
  for (const auto& r : requests_) {
    if (r->reply) return;  // finished already: the next poll delivers it
    // While connecting, writable signals the outcome; afterwards, readable signals reply bytes or
    // the server's closing.
    fds.push_back({r->fd, static_cast<short>(r->connected ? POLLIN : POLLOUT), 0});
  }
  if (fds.empty()) return;
  ::poll(fds.data(), fds.size(), static_cast<int>(most.count()));
}

}  // namespace mervalo
