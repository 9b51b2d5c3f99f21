/*
 * Pins down how a time reply is read, with one table per parser. parseServerData takes the JSON
 * envelope apart and gives data as text; parseServerTime and parseMillis turn such text into a
 * number, the first within a narrower range. A refusal is an empty optional, and the envelope
 * parser also gives a reason.
 */
#include "game/economy/server_data.h"

#include <gtest/gtest.h>

namespace mervalo {
namespace {

// Only an integer code is required. A missing or null errmsg becomes empty, and data that is not a
// string is kept as its JSON text, so 17 gives "17" and [1] gives "[1]". The code 4294967296 is
// 2^32: cut down to 32 bits it would read as 0, the success code, so it must be refused.
TEST(ServerDataTest, ReplyNeedsAnIntegerCodeAndReadsTheRestLeniently) {
  struct Case {
    const char* body;
    bool ok;
    int code = 0;
    const char* errmsg = "";
    const char* data = "";
  };
  const Case cases[] = {
      {R"({"code":0,"errmsg":"","data":"1700000000000"})", true, 0, "", "1700000000000"},
      {R"({"data":"5","errmsg":"late","code":-3,"extra":[1]})", true, -3, "late", "5"},
      {R"( {"code":0,"errmsg":"","data":""} )", true, 0, "", ""},
      {R"({"code":0,"data":"1"})", true, 0, "", "1"},
      {R"({"code":0,"errmsg":null,"data":"1"})", true, 0, "", "1"},
      {R"({"code":0,"errmsg":"","data":17})", true, 0, "", "17"},
      {R"({"code":0,"data":-17})", true, 0, "", "-17"},
      {R"({"code":0,"data":1.5})", true, 0, "", "1.5"},
      {R"({"code":0,"data":[1]})", true, 0, "", "[1]"},
      {R"({"code":0,"errmsg":""})", true, 0, "", ""},
      {R"({"code":7})", true, 7, "", ""},
      {"", false},
      {"not json", false},
      {R"({"code":0,"errmsg":"","data":"1"} trailing)", false},
      {R"(["code",0])", false},
      {R"({"errmsg":"","data":"1"})", false},
      {R"({"code":"0","errmsg":"","data":"1"})", false},
      {R"({"code":0.5,"errmsg":"","data":"1"})", false},
      {R"({"code":4294967296,"errmsg":"","data":"1"})", false},
  };
  for (const Case& c : cases) {
    std::string why;
    auto data = parseServerData(c.body, why);
    // An assertion, not an expectation, because the optional is dereferenced below.
    ASSERT_EQ(data.has_value(), c.ok) << c.body;
    if (!c.ok) {
      EXPECT_FALSE(why.empty()) << c.body;
      continue;
    }
    EXPECT_EQ(data->code, c.code) << c.body;
    EXPECT_EQ(data->errmsg, c.errmsg) << c.body;
    EXPECT_EQ(data->data, c.data) << c.body;
  }
}

// Both ends are included: 0 passes, and so does the last millisecond of 9999, while one more is
// refused. Negative numbers fail here although parseMillis accepts them.
TEST(ServerDataTest, ServerTimeIsWholeMillisecondsUpToTheYear9999) {
  struct Case {
    const char* text;
    std::optional<std::int64_t> value;
  };
  const Case cases[] = {
      {"1700000000000", 1700000000000},
      {"0", 0},
      {"253402300799999", 253402300799999},
      {"253402300800000", std::nullopt},
      {"-1", std::nullopt},
      {"12ab", std::nullopt},
      {"1.5", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(parseServerTime(c.text), c.value) << c.text;
}

// The whole text must be the number, so blanks, a plus sign, a fraction or a hex prefix refuse it.
// One above INT64_MAX is refused rather than wrapped or clamped.
TEST(ServerDataTest, MillisAreOneWholeDecimalInteger) {
  struct Case {
    const char* text;
    std::optional<std::int64_t> value;
  };
  const Case cases[] = {
      {"1700000000000", 1700000000000},
      {"0", 0},
      {"-5", -5},
      {"9223372036854775807", INT64_MAX},
      {"9223372036854775808", std::nullopt},
      {"", std::nullopt},
      {" 12", std::nullopt},
      {"12 ", std::nullopt},
      {"+12", std::nullopt},
      {"12.0", std::nullopt},
      {"0x10", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(parseMillis(c.text), c.value) << c.text;
}

}  // namespace
}  // namespace mervalo
