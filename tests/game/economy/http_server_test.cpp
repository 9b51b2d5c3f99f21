/*
 * Drives TimeClient against an HTTP client that holds its requests until the test answers them. A
 * case makes the component with make(), sends through ask() or send(), answers by hand, and then
 * looks at the addresses sent, serverData, the callbacks run and the log. Clients made in one case
 * share the fixture's HTTP client and log, so leftovers have to be cleared or taken between
 * rounds.
 */
#include "game/economy/http_server.h"

#include <gtest/gtest.h>

#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/services/log_sink.h"
#include "fake_http_client.h"

namespace mervalo {
namespace {

using testing::FakeHttpClient;

constexpr const char* kURL = "http://127.0.0.1:8123/get_locale_time?timeZone=GMT%2B0";

class HttpServerTest : public ::testing::Test {
 protected:
  TimeClient& make(HttpClient* client, const std::string& base) {
    return scene.root().createChild("Time").addComponent<TimeClient>(client, base, log);
  }
  // The scene is declared last so that it is destroyed first: its components were handed the
  // client and the log.
  FakeHttpClient http;
  MemoryLog log;
  Scene scene;
};

TEST_F(HttpServerTest, AddressIsTheBaseFollowedByTheTimePath) {
  for (const char* base : {"http://127.0.0.1:8123", "http://127.0.0.1:8123/"}) {
    http.clear();
    make(&http, base).send();
    EXPECT_EQ(http.urls, std::vector<std::string>{kURL}) << base;
  }
}

TEST_F(HttpServerTest, ReplyIsParsedThenTheCallbackPendingAtThatMomentRuns) {
  TimeClient& server = make(&http, "http://127.0.0.1:8123");
  std::vector<std::string> calls;
  // Two requests wait, but the second ask() replaces the pending callback of the first. Reply 100
  // therefore runs "second", and so does reply 200, whose code 7 does not stop the callback.
  server.ask([&] { calls.push_back("first " + server.serverData.data); });
  server.ask([&] { calls.push_back("second " + server.serverData.data); });
  ASSERT_EQ(http.waiting(), 2u);
  http.answerBody(R"({"code":0,"errmsg":"","data":"100"})");
  http.answerBody(R"({"code":7,"errmsg":"busy","data":"200"})");
  EXPECT_EQ(calls, (std::vector<std::string>{"second 100", "second 200"}));
  EXPECT_EQ(server.serverData.code, 7);
  EXPECT_EQ(server.serverData.errmsg, "busy");
}

TEST_F(HttpServerTest, FailedRequestLogsThePlatformTextAndCallsNothing) {
  struct Case {
    bool networkError;
    int status;
    const char* error;
    const char* logged;
  };
  const Case cases[] = {
      {true, 0, "Connection refused", "Connection refused"},
      {false, 404, "HTTP/1.1 404 Not Found", "HTTP/1.1 404 Not Found"},
      {false, 503, "", "Time request failed: HTTP 503"},
      {true, 0, "", "Time request failed: no answer"},
  };
  for (const Case& c : cases) {
    TimeClient& server = make(&http, "http://127.0.0.1:8123");
    bool called = false;
    server.ask([&] { called = true; });
    HttpReply reply;
    reply.networkError = c.networkError;
    reply.status = c.status;
    reply.error = c.error;
    // This body would parse, so the empty data below shows that a failed request leaves serverData
    // untouched.
    reply.body = R"({"code":0,"errmsg":"","data":"1"})";
    http.answer(reply);
    EXPECT_FALSE(called) << c.logged;
    EXPECT_EQ(log.take(), std::vector<std::string>{c.logged});
    EXPECT_EQ(server.serverData.data, "");
  }
}

TEST_F(HttpServerTest, WithoutServerOrClientItLogsOnceAndNeverCallsBack) {
  for (auto [client, base] :
       {std::pair<HttpClient*, const char*>{&http, ""}, {nullptr, "http://127.0.0.1:8123"}}) {
    TimeClient& server = make(client, base);
    bool called = false;
    // Both calls find nothing to send with, yet together they log a single line.
    server.ask([&] { called = true; });
    server.send();
    EXPECT_FALSE(called);
    EXPECT_EQ(log.take().size(), 1u);
  }
  EXPECT_TRUE(http.urls.empty());
}

TEST_F(HttpServerTest, ReplyAfterTheComponentIsGoneIsDropped) {
  TimeClient& server = make(&http, "http://127.0.0.1:8123");
  bool called = false;
  server.ask([&] { called = true; });
  // The fake client still holds the completion, so the answer below runs it after the node was
  // destroyed.
  server.node().destroy();
  scene.update(1.0f / 60);
  http.answerBody(R"({"code":0,"errmsg":"","data":"1"})");
  EXPECT_FALSE(called);
}

}  // namespace
}  // namespace mervalo
