// A host call's arguments as the page's host receives them.
#include "web/host_call_json.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace mervalo {
namespace {

TEST(HostCallJson, ArgumentsBecomeAJsonArrayOfTheirValues) {
  struct Case {
    std::vector<HostArg> args;
    std::string json;
  };
  const Case cases[] = {
      {{}, "[]"},
      {{std::string("mervalo_level_play7"), std::string("")}, R"(["mervalo_level_play7",""])"},
      {{50, 0.1f}, "[50,0.1]"},  // the float's own shortest digits, not the double's
      {{2, 12.75f, -0.0f}, "[2,12.75,-0.0]"},
      {{std::numeric_limits<float>::infinity()}, "[null]"},
      {{std::string("say \"hi\"\n")}, R"(["say \"hi\"\n"])"},
      {{std::string("\xD8\xB9")}, "[\"\xD8\xB9\"]"},
      {{std::string("bad \xFF byte")}, "[\"bad \xEF\xBF\xBD byte\"]"},
  };
  for (const Case& c : cases) EXPECT_EQ(hostCallJson(c.args), c.json);
}

}  // namespace
}  // namespace mervalo
