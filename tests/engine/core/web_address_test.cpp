/*
 * Runs `isWebAddress` over a table of addresses to accept and to refuse, among them wrong schemes,
 * empty or malformed hosts, user names, bad ports, spaces and control characters.
 */
#include "engine/core/web_address.h"

#include <gtest/gtest.h>

#include <string>

namespace mervalo {
namespace {

TEST(WebAddress, OnlyHttpOrHttpsWithAHostAndNothingABrowserOrShellReadsOtherwise) {
  struct Case {
    std::string address;
    bool web;
  };
  const Case cases[] = {
      {"https://mervalo.example/privacy", true},
      {"http://127.0.0.1:8080", true},
      {"http://127.0.0.1:8080/get_locale_time?timeZone=GMT%2B0", true},
      {"https://[::1]:443/terms#top", true},
      {"https://docs.example?x=1", true},
      {"https://例え.jp/", true},
      {"http://", false},
      {"https://", false},
      {"http:///etc/passwd", false},
      {"https:////etc/passwd", false},
      {"file:///etc/passwd", false},
      {"HTTPS://mervalo.example", false},
      {"javascript:alert(1)", false},
      {"https://mervalo.example/a b", false},
      {std::string("https://mervalo.example/\x7f"), false},
      {std::string("https://mervalo.example/\0x", 25), false},
      {"https://mervalo.example/\n", false},
      {"https://user@mervalo.example/", false},
      {"https://mervalo.example:/", false},
      {"https://mervalo.example:99999999/", false},
      {"https://:80/", false},
      {"https://-evil/", false},
      {"https://.../", false},
      {"https://[]/", false},
      {"https://[::1/", false},
  };
  for (const Case& c : cases) EXPECT_EQ(isWebAddress(c.address), c.web) << c.address;
}

}  // namespace
}  // namespace mervalo
