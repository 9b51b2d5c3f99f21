#include "app/options.h"

#include <gtest/gtest.h>

namespace mervalo {
namespace {

TEST(Options, ReadsEveryFlag) {
  auto p =
      parseOptions({"--headless", "--script", "-", "--data-dir", "/tmp/d", "--assets", "a", "--seed", "42",
                    "--size", "1920x1080", "--time-server", "http://127.0.0.1:1", "--date", "2026-12-23"});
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
  EXPECT_EQ(o.assetsDir, "a");
  EXPECT_EQ(o.timeServer, "http://127.0.0.1:1");
}

TEST(Options, ReportsWhatItDoesNotUnderstand) {
  const std::vector<std::vector<std::string>> cases = {{"--size", "big"},
                                                       {"--size", "10x10"},
                                                       {"--seed", "-1"},
                                                       {"--seed"},
                                                       {"--fly"},
                                                       {"--script", ""},
                                                       {"--data-dir", ""},
                                                       {"--time-server", "127.0.0.1:80"},
                                                       {"--time-server", "http://127.0.0.1/ x"}};
  for (const auto& args : cases)
    EXPECT_NE(parseOptions(args).error, "") << args[0] << " " << (args.size() > 1 ? args[1] : "");
}

// The desktop host's flags would do nothing yet: refused whatever their value, not ignored.
TEST(Options, RefusesTheFlagsOfTheDesktopHostThatIsNotThereYet) {
  const std::vector<std::vector<std::string>> cases = {
      {"--country", "LANG_JP"}, {"--attribution", "none"}, {"--ads", "sfn"},
      {"--ads", "manual"},      {"--debug-bridge"},        {"--headless", "--debug-bridge"}};
  for (const auto& args : cases) {
    const std::string flag = args.back() == "--debug-bridge" ? "--debug-bridge" : args[0];
    EXPECT_EQ(parseOptions(args).error, flag + " is not available yet: the desktop host comes later") << flag;
  }
  const std::string help = usageText();
  EXPECT_LT(help.find("--date"), help.find("planned")) << help;
  EXPECT_LT(help.find("planned"), help.find("--country")) << help;
}

}  // namespace
}  // namespace mervalo
