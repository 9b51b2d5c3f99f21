/*
 * Checks how command line arguments turn into an AppOptions or into an error text. parseOptions
 * returns both together, so a test looks at the error first, where empty means accepted, and then
 * at the options. A country code goes through two steps: parseOptions checks its form, and
 * countryNote then tells when a well-formed code such as LANG_fr still falls back to America. The
 * last two tests tie the version text to CMakeLists.txt and the help text to the flags the parser
 * takes, so these have to change together.
 */
#include "app/options.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <utility>

namespace mervalo {
namespace {

TEST(Options, ReadsEveryFlag) {
  // Each value is an argument of its own here; the form with an equals sign has its own test
  // below. The lone dash after --script must be taken as a value, not as another flag.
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
  // The number alone can't show whether a seed was asked for, so the parser also records that the
  // flag was present.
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

  // Flags left out must leave their strings empty, so that later code can tell "not given" from a
  // chosen value. For --attribution that keeps it apart from "none", which is a value in its own
  // right.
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
  // Only the presence of an error is asked for here; exact wording is checked in the tests below.
  // Some rows hold the flag alone, hence the size check before args[1] is printed.
  for (const auto& args : cases)
    EXPECT_NE(parseOptions(args).error, "") << args[0] << " " << (args.size() > 1 ? args[1] : "");
}

TEST(Options, TakesTheValuesOfTheDesktopHost) {
  // LANG_fr passes because the two letters may be lower case as far as the parser is concerned.
  // "fnss" shows that the --ads letters may come in any order and repeat.
  const std::vector<std::vector<std::string>> cases = {
      {"--country", "LANG_JP"}, {"--country", "LANG_fr"},  {"--attribution", "0"},
      {"--attribution", "1"},   {"--attribution", "none"}, {"--ads", "s"},
      {"--ads", "fnss"},        {"--ads", "manual"},       {"--debug-bridge"}};
  for (const auto& args : cases) EXPECT_EQ(parseOptions(args).error, "") << args[0] << " " << args.back();
  // These texts are compared whole, so rewording a message in the parser means changing it here
  // too.
  EXPECT_EQ(parseOptions({"--ads", "sx"}).error, "--ads takes the letters s, f and n, or manual");
  EXPECT_EQ(parseOptions({"--country", "JP"}).error, "--country takes LANG_ and two letters, e.g. LANG_JP");
  EXPECT_EQ(parseOptions({"--attribution", "yes"}).error, "--attribution takes 0, 1 or none");

  const std::string help = usageText();
  for (const char* flag : {"--country", "--attribution", "--ads", "--debug-bridge"})
    EXPECT_NE(help.find(flag), std::string::npos) << flag;
  // The word "planned" must not appear anywhere in the help, not even in the description of some
  // other flag.
  EXPECT_EQ(help.find("planned"), std::string::npos) << help;
}

// Every flag that takes a value takes it after '=' too; one that takes none refuses one.
TEST(Options, TakesAValueAfterAnEqualsSign) {
  struct Case {
    std::string arg;
    // A pointer to member lets one loop check a different string field for each row. It can only
    // name std::string fields, so --seed and --size, which fill numbers, carry nullptr.
    std::string AppOptions::*field;  // nullptr: a flag checked below by hand
    std::string value;
  };
  // Only the first equals sign separates flag from value: "--data-dir=/tmp/a=b" gives "/tmp/a=b",
  // and the query in the --time-server row keeps its own "=1".
  const Case cases[] = {
      {"--script=run.txt", &AppOptions::script, "run.txt"},
      {"--script=-", &AppOptions::script, "-"},
      {"--record=out.txt", &AppOptions::record, "out.txt"},
      {"--data-dir=/tmp/a=b", &AppOptions::dataDir, "/tmp/a=b"},
      {"--assets=a", &AppOptions::assetsDir, "a"},
      {"--time-server=http://127.0.0.1:1/?q=1", &AppOptions::timeServer, "http://127.0.0.1:1/?q=1"},
      {"--privacy-url=https://docs.example/p", &AppOptions::privacyUrl, "https://docs.example/p"},
      {"--terms-url=https://docs.example/t", &AppOptions::termsUrl, "https://docs.example/t"},
      {"--date=2026-12-23", &AppOptions::date, "2026-12-23"},
      {"--country=LANG_JP", &AppOptions::country, "LANG_JP"},
      {"--attribution=none", &AppOptions::attribution, "none"},
      {"--ads=manual", &AppOptions::ads, "manual"},
      {"--seed=42", nullptr, ""},
      {"--size=540x960", nullptr, ""},
  };
  for (const Case& c : cases) {
    const ParsedOptions p = parseOptions({c.arg});
    // An error ends the test here, before the fields of a failed parse are compared.
    ASSERT_EQ(p.error, "") << c.arg;
    if (c.field) {
      EXPECT_EQ(p.options.*(c.field), c.value) << c.arg;
    }
  }
  // The two rows without a field are parsed again to check their numbers: 42 for the seed, then
  // 540 by 960 for the size.
  EXPECT_EQ(parseOptions({"--seed=42"}).options.seed, 42u);
  const AppOptions sized = parseOptions({"--size=540x960"}).options;
  EXPECT_EQ(sized.width, 540);
  EXPECT_EQ(sized.height, 960);

  // An empty value after the sign is an error even when another argument follows: "--script=" does
  // not take "run.txt" as its value. A known long flag without a value says so, while an unknown
  // flag is quoted with everything after the sign. "-h=1" counts as unknown, so the short form has
  // no equals variant.
  const std::pair<std::vector<std::string>, std::string> refused[] = {
      {{"--size="}, "--size needs a value"},
      {{"--script=", "run.txt"}, "--script needs a value"},
      {{"--headless=1"}, "--headless takes no value"},
      {{"--help=yes"}, "--help takes no value"},
      {{"--version=2"}, "--version takes no value"},
      {{"--debug-bridge=0"}, "--debug-bridge takes no value"},
      {{"--fly=high"}, "unknown flag --fly=high"},
      {{"-h=1"}, "unknown flag -h=1"},
  };
  for (const auto& [args, says] : refused) EXPECT_EQ(parseOptions(args).error, says) << args[0];
}

// What a value out of range says: what the flag takes, and the value it was given.
TEST(Options, ARefusedValueNamesWhatTheFlagTakes) {
  // Both texts end just before the refused value, so each expected message is the prefix plus the
  // value as typed. For "--size=63x960" that is the part after the equals sign, not the whole
  // argument.
  const std::string size = "--size takes WxH, each side 64 to 8192 pixels, e.g. 1080x1920; not ";
  const std::string date = "--date takes a real day as YYYY-MM-DD, e.g. 2026-12-24, not ";
  // 63 and 8193 each miss the range by one pixel, on one side only, which shows that width and
  // height are both checked. "2026-02-30" has the right form but is no real day, since February
  // 2026 has 28 days; "24.12.2026" fails on form.
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"--size", "0x0"}, size + "0x0"},
      {{"--size", "10x10"}, size + "10x10"},
      {{"--size", "9000x9000"}, size + "9000x9000"},
      {{"--size=63x960"}, size + "63x960"},
      {{"--size", "540x8193"}, size + "540x8193"},
      {{"--size", "big"}, size + "big"},
      {{"--date", "2026-02-30"}, date + "2026-02-30"},
      {{"--date=2026-13-01"}, date + "2026-13-01"},
      {{"--date", "24.12.2026"}, date + "24.12.2026"},
  };
  for (const auto& [args, says] : cases) EXPECT_EQ(parseOptions(args).error, says) << args.back();
  // Both limits are inclusive, and the sides are judged separately: 64x8192 passes whatever its
  // proportions.
  for (const char* edge : {"64x64", "8192x8192", "64x8192"})
    EXPECT_EQ(parseOptions({"--size", edge}).error, "") << edge;
  EXPECT_EQ(parseOptions({"--date", "2028-02-29"}).error, "") << "a leap day";
}

TEST(Options, SaysWhenACountryCodeFallsBackToAmerica) {
  // Case matters at this step: LANG_JP is known, while LANG_jp gets the note. An empty code,
  // meaning the flag was not given, gets none.
  const std::pair<const char*, bool> cases[] = {
      {"LANG_ZZ", true},  {"LANG_fr", true},  {"LANG_jp", true}, {"LANG_US", false},
      {"LANG_JP", false}, {"LANG_KW", false}, {"", false},
  };
  for (const auto& [code, falls] : cases) {
    AppOptions o;
    // The field is set directly, without parseOptions, so only countryNote is under test.
    o.country = code;
    const std::string note = countryNote(o);
    EXPECT_EQ(!note.empty(), falls) << code << ": " << note;
    // The note has to name both the code that was given and the country used instead, so the user
    // can see what was replaced.
    if (falls) {
      EXPECT_NE(note.find(code), std::string::npos) << note;
      EXPECT_NE(note.find("America (LANG_US)"), std::string::npos) << note;
    }
  }
}

// The version is the one the project declares to CMake.
TEST(Options, TheVersionIsTheProjects) {
  // The file is read from the source tree, so the test needs the sources in place when it runs.
  std::ifstream in(MERVALO_SOURCE_DIR "/CMakeLists.txt");
  const std::string cmake{std::istreambuf_iterator<char>(in), {}};
  const std::size_t at = cmake.find("project(mervalo VERSION ");
  // Without this stop, npos would go into the arithmetic below and the cut would start at a
  // meaningless position.
  ASSERT_NE(at, std::string::npos);
  const std::size_t from = at + std::string("project(mervalo VERSION ").size();
  // The version runs up to the next space, so "VERSION 1.2.3 LANGUAGES" would give "1.2.3". The
  // declaration must therefore keep a space right after the number.
  const std::string declared = cmake.substr(from, cmake.find(' ', from) - from);
  EXPECT_EQ(versionText(), "mervalo " + declared + "\n");
  EXPECT_TRUE(parseOptions({"--version"}).options.version);
}

// Every flag the parser takes is in --help, and every flag --help names is one the parser takes.
TEST(Options, HelpDocumentsEveryFlag) {
  // One working call for each flag, with a value where the flag needs one. A new flag needs a row
  // here as well as its line in the help.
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
                                                       {"--version"},
                                                       {"--privacy-url", "https://docs.example/p"},
                                                       {"--terms-url", "https://docs.example/t"}};
  const std::string help = usageText();
  for (const auto& args : every) {
    EXPECT_EQ(parseOptions(args).error, "") << args[0];
    EXPECT_NE(help.find(args[0]), std::string::npos) << args[0];
  }
  for (std::size_t at = help.find("--"); at != std::string::npos; at = help.find("--", at + 2)) {
    std::size_t end = at + 2;
    // Hyphens belong to the name, so "--data-dir" is read whole and the scan stops at the space or
    // bracket after it. The cast is needed because std::isalnum is undefined for negative values,
    // which a plain char can hold.
    while (end < help.size() && (std::isalnum(static_cast<unsigned char>(help[end])) || help[end] == '-'))
      ++end;
    const std::string flag = help.substr(at, end - at);
    // The whole name must match the first entry of a row, so a longer or shorter spelling in the
    // help does not pass for a known flag.
    const bool listed = std::any_of(every.begin(), every.end(), [&](const auto& a) { return a[0] == flag; });
    EXPECT_TRUE(listed) << flag << " is in --help but not here";
    at = end;
  }
}

}  // namespace
}  // namespace mervalo
