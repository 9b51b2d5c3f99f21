#include "app/options.h"

#include <gtest/gtest.h>

namespace mervalo {
namespace {

TEST(Options, ReadsEveryFlag) {
  auto p = parseOptions({"--headless",
                         "--script",
                         "-",
                         "--data-dir",
                         "/tmp/d",
                         "--assets",
                         "a",
                         "--seed",
                         "42",
                         "--size",
                         "1920x1080",
                         "--time-server",
                         "http://127.0.0.1:1",
                         "--date",
                         "2026-12-23",
                         "--country",
                         "LANG_JP",
                         "--attribution",
                         "none",
                         "--ads",
                         "sfn",
                         "--debug-bridge"});
  ASSERT_EQ(p.error, "");
  const AppOptions& o = p.options;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.script, "-");
  EXPECT_EQ(o.dataDir, "/tmp/d");
  EXPECT_EQ(o.seed, 42u);
  EXPECT_TRUE(o.seedGiven);
  EXPECT_EQ(o.width, 1920);
  EXPECT_EQ(o.height, 1080);
  EXPECT_EQ(o.date, "2026-12-23");
  EXPECT_EQ(o.attribution, "none");
  EXPECT_TRUE(o.debugBridge);
}

TEST(Options, ReportsWhatItDoesNotUnderstand) {
  const std::vector<std::vector<std::string>> cases = {{"--size", "big"},
                                                       {"--size", "10x10"},
                                                       {"--seed", "-1"},
                                                       {"--seed"},
                                                       {"--attribution", "2"},
                                                       {"--fly"},
                                                       {"--script", ""},
                                                       {"--data-dir", ""},
                                                       {"--country", "JP"},
                                                       {"--country", "LANG_JPN"},
                                                       {"--country", "LANG_1"},
                                                       {"--ads", "sx"},
                                                       {"--ads", ""},
                                                       {"--time-server", "127.0.0.1:80"},
                                                       {"--time-server", "http://127.0.0.1/ x"}};
  for (const auto& args : cases)
    EXPECT_NE(parseOptions(args).error, "") << args[0] << " " << (args.size() > 1 ? args[1] : "");
  for (const char* ads : {"manual", "s", "sfnn"}) EXPECT_EQ(parseOptions({"--ads", ads}).error, "") << ads;
}

}  // namespace
}  // namespace mervalo
