#include "app/options.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

namespace mervalo {
namespace {

TEST(Options, ReadsEveryFlag) {
  auto p = parseOptions({"--headless",
                         "--script",
                         "-",
                         "--record",
                         "rec.txt",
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
  EXPECT_EQ(o.record, "rec.txt");
  EXPECT_EQ(o.dataDir, "/tmp/d");
  EXPECT_EQ(o.seed, 42u);
  EXPECT_TRUE(o.seedGiven);
  EXPECT_EQ(o.width, 1920);
  EXPECT_EQ(o.height, 1080);
  EXPECT_EQ(o.date, "2026-12-23");
  EXPECT_EQ(o.assetsDir, "a");
  EXPECT_EQ(o.timeServer, "http://127.0.0.1:1");
  EXPECT_EQ(o.country, "LANG_JP");
  EXPECT_EQ(o.attribution, "none");
  EXPECT_EQ(o.ads, "sfn");
  EXPECT_TRUE(o.debugBridge);

  const AppOptions none = parseOptions({"--headless"}).options;
  EXPECT_EQ(none.country, "") << "the host's own default";
  EXPECT_EQ(none.attribution, "");
  EXPECT_EQ(none.ads, "");
  EXPECT_FALSE(none.debugBridge);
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
                                                       {"--time-server", "http://127.0.0.1/ x"},
                                                       {"--time-server", "http://"},
                                                       {"--privacy-url", "https://"},
                                                       {"--privacy-url", "http:///etc/passwd"},
                                                       {"--terms-url", "https:////etc/passwd"},
                                                       {"--attribution", "2"},
                                                       {"--attribution", ""},
                                                       {"--attribution"},
                                                       {"--country", "JP"},
                                                       {"--country", "LANG_JPN"},
                                                       {"--country", "LANG_1"},
                                                       {"--country", "lang_JP"},
                                                       {"--country"},
                                                       {"--ads", "sx"},
                                                       {"--ads", "S"},
                                                       {"--ads", "Manual"},
                                                       {"--ads", ""}};
  for (const auto& args : cases)
    EXPECT_NE(parseOptions(args).error, "") << args[0] << " " << (args.size() > 1 ? args[1] : "");
}

TEST(Options, TakesTheValuesOfTheDesktopHost) {
  const std::vector<std::vector<std::string>> cases = {
      {"--country", "LANG_JP"}, {"--country", "LANG_fr"},  {"--attribution", "0"},
      {"--attribution", "1"},   {"--attribution", "none"}, {"--ads", "s"},
      {"--ads", "fnss"},        {"--ads", "manual"},       {"--debug-bridge"}};
  for (const auto& args : cases) EXPECT_EQ(parseOptions(args).error, "") << args[0] << " " << args.back();
  EXPECT_EQ(parseOptions({"--ads", "sx"}).error, "--ads takes the letters s, f and n, or manual");
  EXPECT_EQ(parseOptions({"--country", "JP"}).error, "--country takes LANG_ and two letters, e.g. LANG_JP");
  EXPECT_EQ(parseOptions({"--attribution", "yes"}).error, "--attribution takes 0, 1 or none");

  const std::string help = usageText();
  for (const char* flag : {"--country", "--attribution", "--ads", "--debug-bridge"})
    EXPECT_NE(help.find(flag), std::string::npos) << flag;
  EXPECT_EQ(help.find("planned"), std::string::npos) << help;
}

// Every flag the parser takes is in --help, and every flag --help names is one the parser takes.
TEST(Options, HelpDocumentsEveryFlag) {
  const std::vector<std::vector<std::string>> every = {{"--help"},
                                                       {"-h"},
                                                       {"--headless"},
                                                       {"--script", "run.txt"},
                                                       {"--record", "out.txt"},
                                                       {"--data-dir", "d"},
                                                       {"--assets", "a"},
                                                       {"--seed", "7"},
                                                       {"--size", "540x960"},
                                                       {"--time-server", "http://127.0.0.1:1"},
                                                       {"--date", "2026-12-23"},
                                                       {"--country", "LANG_JP"},
                                                       {"--attribution", "1"},
                                                       {"--ads", "s"},
                                                       {"--debug-bridge"},
                                                       {"--privacy-url", "https://docs.example/p"},
                                                       {"--terms-url", "https://docs.example/t"}};
  const std::string help = usageText();
  for (const auto& args : every) {
    EXPECT_EQ(parseOptions(args).error, "") << args[0];
    EXPECT_NE(help.find(args[0]), std::string::npos) << args[0];
  }
  for (std::size_t at = help.find("--"); at != std::string::npos; at = help.find("--", at + 2)) {
    std::size_t end = at + 2;
    while (end < help.size() && (std::isalnum(static_cast<unsigned char>(help[end])) || help[end] == '-'))
      ++end;
    const std::string flag = help.substr(at, end - at);
    const bool listed = std::any_of(every.begin(), every.end(), [&](const auto& a) { return a[0] == flag; });
    EXPECT_TRUE(listed) << flag << " is in --help but not here";
    at = end;
  }
}

}  // namespace
}  // namespace mervalo
