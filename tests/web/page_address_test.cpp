// The page's address read as the desktop reads its flags.
#include "web/page_address.h"

#include <gtest/gtest.h>

#include <string>

namespace mervalo {
namespace {

// Feeds query strings to parsePageAddress and checks both parts of its result, the error text and
// the parsed address. A refused value must give an error that quotes the parameter in decoded form
// and then says what it takes. An accepted query must leave the error empty, whatever unknown
// parameters it carries. Fields checked for absent parameters stay unset or false.
TEST(PageAddress, ValuesTheDesktopRefusesStopThePageNamingTheParameter) {
  struct Case {
    const char* query;
    const char* error;  // how the reason begins
  };
  const Case cases[] = {
      {"?seed=x1", "?seed=x1: seed takes a whole number"},
      {"seed=", "?seed=: seed takes a whole number"},
      {"seed=18446744073709551616", "?seed=18446744073709551616: seed takes a whole number"},
      {"date=2026-02-30", "?date=2026-02-30: date takes a real day"},
      {"time-server=ftp%3A%2F%2F127.0.0.1", "?time-server=ftp://127.0.0.1: time-server takes an http"},
      {"time-server=http://a b", "?time-server=http://a b: time-server takes"},
      {"country=JP", "?country=JP: country takes LANG_ and two letters"},
      {"country=LANG_J1", "?country=LANG_J1: country takes"},
      {"attribution=2", "?attribution=2: attribution takes 0, 1 or none"},
      {"ads=sx", "?ads=sx: ads takes the letters s, f and n, or manual"},
      {"ads=", "?ads=: ads takes"},
      {"script=yes", "?script=yes: script takes 1"},
      {"seed=1&seed=x", "?seed=x: seed takes"},  // the last of two is read, and refused
  };
  for (const Case& c : cases) {
    const ParsedPageAddress parsed = parsePageAddress(c.query);
    // rfind limited to position 0 can match only at the start, so this is a prefix test: the
    // wording after the listed part is free to change.
    EXPECT_EQ(parsed.error.rfind(c.error, 0), 0u) << c.query << ": " << parsed.error;
  }
}

TEST(PageAddress, EncodedValuesAreReadDecodedAndUnknownParametersLeftAlone) {
  const ParsedPageAddress parsed = parsePageAddress(
      "?utm_source=x&seed=18446744073709551615&date=2024-02-29&country=LANG_jp&attribution=none&ads=manual"
      "&time-server=http%3A%2F%2F127.0.0.1%3A9%2Ftime&&flag&script=1");
  ASSERT_EQ(parsed.error, "");
  const PageAddress& a = parsed.address;
  // 2^64 - 1 is the largest seed that fits 64 bits; one more is refused in the table above.
  EXPECT_EQ(a.seed, 18446744073709551615u);
  // The date is optional, so the test must stop here before the lines below dereference an empty
  // one.
  ASSERT_TRUE(a.date);
  EXPECT_EQ(a.date->year, 2024);
  EXPECT_EQ(a.date->month, 2);
  EXPECT_EQ(a.date->day, 29);
  EXPECT_EQ(a.timeServer, "http://127.0.0.1:9/time");
  EXPECT_EQ(a.country, "LANG_jp");  // lower case passes, as the desktop's flag lets it
  EXPECT_EQ(a.attribution, "none");
  EXPECT_EQ(a.ads, "manual");
  EXPECT_TRUE(a.script);
}

TEST(PageAddress, AnEmptyAddressIsAGameOfItsOwn) {
  // script=0 is accepted and reads as false, whereas script=yes is refused above.
  for (const char* query : {"", "?", "?script=0"}) {
    const ParsedPageAddress parsed = parsePageAddress(query);
    EXPECT_EQ(parsed.error, "") << query;
    EXPECT_FALSE(parsed.address.seed) << query;
    EXPECT_FALSE(parsed.address.date) << query;
    EXPECT_FALSE(parsed.address.script) << query;
  }
}

}  // namespace
}  // namespace mervalo
