/*
 * Checks which addresses may be handed to a browser and how the two openers treat them.
 * isWebAddress is tested alone first; the openers are then expected to turn away the same kinds of
 * address before recording or starting anything. Failures of a started program reach the test
 * through MemoryLog, which is emptied between openers so that each message count starts at zero.
 */
#include "platform/desktop_host/web_opener.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/services/log_sink.h"

namespace mervalo {
namespace {

TEST(WebOpener, OnlyWholeWebAddressesWithoutSpacesOrControlsAreOpened) {
  struct Case {
    std::string url;
    bool web;
  };
  // The scheme must be lower-case http or https, followed by a host. The NUL case passes its
  // length, 21, because a string built from the bare literal would stop after the 20 characters
  // before the NUL and be accepted.
  const Case cases[] = {
      {"https://example.org/privacy", true},
      {"http://127.0.0.1:8080/terms?lang=ja&x=1#top", true},
      {"https://example.org/%E3%81%82", true},
      {"https://例え.jp/", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"mailto:a@example.org", false},
      {"ftp://example.org/", false},
      {"HTTPS://example.org/", false},
      {"https://", false},
      {"https:///etc/passwd", false},
      {"http:example.org", false},
      {"", false},
      {"-https://example.org", false},
      {" https://example.org", false},
      {"https://example.org/a b", false},
      {"https://example.org/\ttab", false},
      {"https://example.org/\nline", false},
      {"https://example.org/\r", false},
      {std::string("https://example.org/\0x", 21), false},
      {"https://example.org/\x7f", false},
      {"https://example.org/;rm${IFS}-rf${IFS}~", true},  // one argument, no shell: nothing runs it
  };
  for (const Case& c : cases) EXPECT_EQ(isWebAddress(c.url), c.web) << c.url;
}

TEST(WebOpener, RecordingOpenerKeepsTheWebAddressesAndOpensNothing) {
  MemoryLog log;
  RecordingWebOpener opener(log);
  EXPECT_TRUE(opener.open("https://example.org/privacy"));
  EXPECT_FALSE(opener.open("file:///etc/passwd"));
  EXPECT_EQ(opener.opened(), std::vector<std::string>{"https://example.org/privacy"});
}

// The program is injectable so that these runs start `true` and `false`, never a browser.
TEST(WebOpener, SpawnedOpenerStartsTheProgramWithTheAddressAndCollectsIt) {
  MemoryLog log;
  SpawnedWebOpener opener(log, "true");
  for (const char* refused : {"file:///etc/passwd", "https://example.org/a b", "https://x/\n"}) {
    EXPECT_FALSE(opener.open(refused)) << refused;
    EXPECT_EQ(opener.running(), 0u) << "nothing started for " << refused;
  }
  EXPECT_TRUE(opener.open("https://example.org/;touch${IFS}/tmp/x"));
  // The program may have ended by now, yet it counts as running until waitAll collects it.
  EXPECT_EQ(opener.running(), 1u);
  opener.waitAll();
  EXPECT_EQ(opener.running(), 0u) << "no zombie is left";
  log.take();

  SpawnedWebOpener failing(log, "false");
  // Starting succeeds, so open returns true; the bad exit status is in the log by the time waitAll
  // returns.
  EXPECT_TRUE(failing.open("https://example.org/"));
  failing.waitAll();
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].find("exit status 1"), std::string::npos) << log.lines()[0];
  log.take();

  SpawnedWebOpener missing(log, "mervalo-no-such-opener");
  // A program that does not exist is reported by open itself, with no waitAll.
  EXPECT_FALSE(missing.open("https://example.org/"));
  EXPECT_EQ(missing.running(), 0u);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].find("Could not start mervalo-no-such-opener"), std::string::npos)
      << log.lines()[0];
}

}  // namespace
}  // namespace mervalo
