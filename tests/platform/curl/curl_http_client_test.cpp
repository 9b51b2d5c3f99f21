/*
 * Runs one set of request cases against each client type over real loopback sockets.
 * LocalHttpServer gives the answers, fetch starts a get, and drain alternates waitForActivity and
 * poll until pending reaches zero. Replies come through callbacks that write into the test's own
 * variables, so nothing can be checked until the client has been polled. Each test starts its
 * server before its client, so the client is destroyed first and the server stays up for as long
 * as requests may be open.
 */
#include "platform/curl/curl_http_client.h"
#include "platform/net/desktop_http_client.h"
#include "platform/net/plain_http_client.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "platform/curl/closed_port.h"
#include "platform/curl/local_http_server.h"

namespace mervalo {
namespace {

using namespace std::chrono_literals;
using testing::ClosedPort;
using testing::LocalHttpServer;

// The total limit of 300 ms is far below the 5 s that "/slow" waits unless released, so that path
// times out quickly. The body cap equals the server's, which lets "/exact" and "/over" sit on
// either side of it.
CurlHttpClient::Limits testLimits() {
  CurlHttpClient::Limits limits;
  limits.connectTimeout = 2000ms;
  limits.totalTimeout = 300ms;
  limits.maxBody = LocalHttpServer::kBodyCap;
  return limits;
}

// The same cases for each client: libcurl's, the plain one for numeric http addresses, and the desktop's,
// which hands each address to one of them.
template <typename Client>
class HttpClients : public ::testing::Test {};
using Clients = ::testing::Types<CurlHttpClient, PlainHttpClient, DesktopHttpClient>;
// TypeParam in the tests below is one of these types, so each must be constructible from Limits
// and offer get, poll, pending and waitForActivity.
TYPED_TEST_SUITE(HttpClients, Clients);

// Real sockets: poll until everything is delivered, for a few seconds at most.
template <typename Client>
bool drain(Client& client, std::chrono::milliseconds most = 3s) {
  // The loop looks at the deadline again after every wait and poll, so a request that never
  // finishes makes this return false instead of hanging the test.
  const auto deadline = std::chrono::steady_clock::now() + most;
  while (client.pending() > 0 && std::chrono::steady_clock::now() < deadline) {
    client.waitForActivity(50ms);
    client.poll();
  }
  return client.pending() == 0;
}

// An empty result means that no reply was delivered before drain gave up. A callback that ran
// inside get is reported as a failure, because callers rely on delivery from poll.
template <typename Client>
std::optional<HttpReply> fetch(Client& client, const std::string& url) {
  std::optional<HttpReply> got;
  client.get(url, [&](const HttpReply& reply) { got = reply; });
  if (got) ADD_FAILURE() << "callback ran inside get";
  drain(client);
  return got;
}

TYPED_TEST(HttpClients, CurlHttpClient_AnswersCarryStatusAndBodyEvenWhenTheyAreErrors) {
  LocalHttpServer server;
  ASSERT_TRUE(server.running());
  struct Case {
    const char* path;
    int status;
    std::string body;
    bool hasError;
  };
  // "/missing" has no handler on the server, which makes it a 404 with an empty body. "/exact" is
  // 1024 bytes, the cap itself, and must still be accepted.
  const Case cases[] = {
      {"/ok", 200, "hello", false},
      {"/broken", 500, "server trouble", true},
      {"/missing", 404, "", true},
      {"/moved", 302, "", false},  // not followed to "/ok"
      {"/exact", 200, std::string(LocalHttpServer::kBodyCap, 'x'), false},
  };
  TypeParam client(testLimits());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const auto reply = fetch(client, server.url(c.path));
    ASSERT_TRUE(reply);
    // networkError stays false for 404 and 500 because the server did answer; only the error text
    // marks them as failures.
    EXPECT_FALSE(reply->networkError) << reply->error;
    EXPECT_EQ(reply->status, c.status);
    EXPECT_EQ(reply->body, c.body);
    EXPECT_EQ(!reply->error.empty(), c.hasError) << reply->error;
  }
}

TYPED_TEST(HttpClients, CurlHttpClient_NoUsableAnswerIsANetworkError) {
  LocalHttpServer server;
  ASSERT_TRUE(server.running());
  ClosedPort closed;
  ASSERT_GT(closed.port(), 0);
  struct Case {
    const char* what;
    std::string url;
    std::string error;  // expected text, or "" for any curl message
  };
  // "/over" declares 1025 bytes, one past the cap. "/endless" declares no length and sends pieces
  // of 256: four make 1024 and still fit, the fifth brings 1280 and must end the transfer.
  const Case cases[] = {
      {"refused", "http://127.0.0.1:" + std::to_string(closed.port()) + "/", ""},
      {"too slow", server.url("/slow"), ""},
      {"declared too long", server.url("/over"), "reply too large"},
      {"streams too long", server.url("/endless"), "reply too large"},
      {"not a web address", "file:///etc/hostname", ""},
      {"garbage", "http://[::1", ""},
  };
  TypeParam client(testLimits());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto reply = fetch(client, c.url);
    ASSERT_TRUE(reply);
    EXPECT_TRUE(reply->networkError);
    // Holds for "/endless" too, although part of its body had already come in: a partial answer is
    // never passed on.
    EXPECT_EQ(reply->status, 0);
    EXPECT_TRUE(reply->body.empty());
    if (c.error.empty())
      EXPECT_FALSE(reply->error.empty());
    else
      EXPECT_EQ(reply->error, c.error);
  }
}

TYPED_TEST(HttpClients, CurlHttpClient_FastReplyIsNotHeldUpByASlowOne) {
  LocalHttpServer server;
  ASSERT_TRUE(server.running());
  CurlHttpClient::Limits limits = testLimits();
  // Raised from 300 ms so that the slow request is still open when it is released, not already
  // timed out.
  limits.totalTimeout = 5000ms;
  TypeParam client(limits);
  std::vector<std::string> order;
  client.get(server.url("/slow"), [&](const HttpReply& reply) { order.push_back(reply.body); });
  client.get(server.url("/ok"), [&](const HttpReply& reply) { order.push_back(reply.body); });
  ASSERT_EQ(client.pending(), 2u);

  const auto deadline = std::chrono::steady_clock::now() + 3s;
  // Stops at the first delivery; drain would go on waiting for the slow request as well.
  while (order.empty() && std::chrono::steady_clock::now() < deadline) {
    client.waitForActivity(50ms);
    client.poll();
  }
  // "/slow" was asked first, so "hello" arriving alone shows that the requests do not queue behind
  // one another.
  EXPECT_EQ(order, std::vector<std::string>{"hello"});
  EXPECT_EQ(client.pending(), 1u);

  server.releaseSlow();
  ASSERT_TRUE(drain(client));
  EXPECT_EQ(order, (std::vector<std::string>{"hello", "late"}));
}

TYPED_TEST(HttpClients, CurlHttpClient_CallbackMayStartTheNextRequest) {
  LocalHttpServer server;
  ASSERT_TRUE(server.running());
  TypeParam client(testLimits());
  std::vector<int> statuses;
  // The request started in here counts as pending as soon as the callback returns, so the single
  // drain below waits for both. statuses belongs to the test body and is still there when the
  // second reply comes.
  client.get(server.url("/ok"), [&](const HttpReply& first) {
    statuses.push_back(first.status);
    client.get(server.url("/broken"), [&](const HttpReply& second) { statuses.push_back(second.status); });
    client.poll();  // a nested poll delivers nothing early
  });
  ASSERT_TRUE(drain(client));
  EXPECT_EQ(statuses, (std::vector<int>{200, 500}));
}

TYPED_TEST(HttpClients, CurlHttpClient_DestroyingDropsPendingRequestsSilently) {
  LocalHttpServer server;
  ASSERT_TRUE(server.running());
  // Declared outside the block so that a callback run by the client's destructor would still be
  // seen after it.
  bool called = false;
  {
    TypeParam client(testLimits());
    client.get(server.url("/slow"), [&](const HttpReply&) { called = true; });
    client.waitForActivity(20ms);
    client.poll();  // this one is under way; the next is never started
    client.get(server.url("/slow"), [&](const HttpReply&) { called = true; });
    ASSERT_FALSE(called);
    ASSERT_EQ(client.pending(), 2u);
  }
  EXPECT_FALSE(called);
}

TEST(DesktopHttpClient, ANumericHttpAddressNeedsNoLibcurlAndAnyOtherLoadsIt) {
  LocalHttpServer server;
  ASSERT_TRUE(server.running());
  DesktopHttpClient client(testLimits());
  // The numeric address has to go first: curlStarted is read between the two requests to show that
  // only the second one set it.
  const auto reply = fetch(client, server.url("/ok"));
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->body, "hello");
  EXPECT_FALSE(client.curlStarted());
  // A name to resolve goes to libcurl; nothing answers on this port, so it fails, as a network error.
  ClosedPort closed;
  const auto named = fetch(client, "http://localhost:" + std::to_string(closed.port()) + "/");
  ASSERT_TRUE(named);
  EXPECT_TRUE(named->networkError);
  EXPECT_TRUE(client.curlStarted());
}

}  // namespace
}  // namespace mervalo
