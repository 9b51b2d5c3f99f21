// The time server answers a page of another origin: the web build, served on its own port, reads it with
// fetch.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>

#include "app/time_server_process.h"

namespace mervalo {
namespace {

// One request on a connection of its own, as raw text; the whole answer, headers in lower case.
std::string exchange(const std::string& url, const std::string& request) {
  // The last colon is the one before the port, not the one after the scheme: an address ending in
  // :8123 gives 8123. The host part is not used, as the connection goes to the loopback address.
  const auto colon = url.rfind(':');
  const int port = std::stoi(url.substr(colon + 1));
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) return {};
  // Limits a read to five seconds, so a server that keeps silent ends the loop below with an error
  // instead of hanging the test.
  timeval wait{5, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  std::string answer;
  if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      ::send(fd, request.data(), request.size(), 0) == static_cast<ssize_t>(request.size())) {
    char buffer[4096];
    // Reads until the server closes, which the "Connection: close" in the requests asks for. An
    // answer longer than the buffer is joined from its pieces.
    for (ssize_t n; (n = ::recv(fd, buffer, sizeof buffer, 0)) > 0;) answer.append(buffer, n);
  }
  ::close(fd);
  // Header names may come in any case, so they are lowered before comparing. The body after the
  // blank line stays as sent; if there is no blank line, the whole text is lowered.
  const auto end = answer.find("\r\n\r\n");
  std::transform(answer.begin(), answer.begin() + (end == std::string::npos ? answer.size() : end),
                 answer.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return answer;
}

TEST(TimeServerCors, EveryAnswerAllowsAnyOriginAndAPreflightIsAnswered) {
  if (!std::filesystem::exists(testing::timeServerBinary()))
    GTEST_SKIP() << testing::timeServerBinary() << " is not built";
  testing::TimeServerProcess server({});
  testing::TimeServerProcess failing({"--status", "503"});
  // An empty url has no port to read, and exchange() would throw on it, so the test stops here
  // with what the server printed.
  ASSERT_FALSE(server.url().empty()) << server.said();
  ASSERT_FALSE(failing.url().empty()) << failing.said();

  // Ends with the blank line that closes the headers, so it has to be the last part of a request.
  const std::string origin = "Origin: http://127.0.0.1:8810\r\nConnection: close\r\n\r\n";
  const std::string get = "GET /get_locale_time?timeZone=GMT%2B0 HTTP/1.1\r\nHost: 127.0.0.1\r\n" + origin;
  struct Case {
    std::string name;
    const testing::TimeServerProcess& server;
    std::string request;
    std::string status;
    std::vector<std::string> headers;
  };
  // The expected text is in lower case because exchange() lowers the headers, their values
  // included.
  const Case cases[] = {
      {"a GET", server, get, "http/1.1 200", {"access-control-allow-origin: *"}},
      // A fault still reaches the page as a status it can read, not as a blocked request.
      {"a failing GET", failing, get, "http/1.1 503", {"access-control-allow-origin: *"}},
      {"a preflight",
       server,
       "OPTIONS /get_locale_time?timeZone=GMT%2B0 HTTP/1.1\r\nHost: 127.0.0.1\r\n"
       "Access-Control-Request-Method: GET\r\nAccess-Control-Request-Headers: x-probe\r\n" +
           origin,
       "http/1.1 204",
       {"access-control-allow-origin: *", "access-control-allow-methods: get, options",
        "access-control-allow-headers: x-probe", "access-control-max-age: 600"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string answer = exchange(c.server.url(), c.request);
    // rfind from position 0 can match only at the start, so this checks that the answer begins
    // with the status.
    EXPECT_EQ(answer.rfind(c.status, 0), 0u) << answer;
    // The line end is part of the search, so a value must match to its last character: "600" would
    // not pass for "6000".
    for (const std::string& header : c.headers)
      EXPECT_NE(answer.find(header + "\r\n"), std::string::npos) << answer;
  }
}

}  // namespace
}  // namespace mervalo
