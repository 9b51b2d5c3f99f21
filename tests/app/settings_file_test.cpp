// The settings file beside the saves and the flags over it: the document pages and the time server.
#include "app/settings_file.h"

#include <gtest/gtest.h>

#include <fstream>

#include "app/game_app.h"
#include "app/headless_game.h"
#include "app/options.h"
#include "game/data/public.h"

namespace mervalo {
namespace {

TEST(SettingsFile, ReadsNameValueLinesAndReportsWhatItCannotRead) {
  // The trailing note goes together with the spaces before it, and the third line loses its indent
  // and its carriage return. The empty fourth line is no problem; the fifth and sixth are the two
  // reported.
  const SettingsFile s = parseSettings(
      "# the pages\n"
      "privacy_url = https://a.example/p   # trailing note\n"
      "  terms_url=https://a.example/t\r\n"
      "\n"
      "a line without an equals sign\n"
      "= nothing named\n");
  EXPECT_EQ(s.get("privacy_url", ""), "https://a.example/p");
  EXPECT_EQ(s.get("terms_url", ""), "https://a.example/t");
  // A name the file does not set gives the caller's fallback.
  EXPECT_EQ(s.get("time_server", "none"), "none");
  ASSERT_EQ(s.problems.size(), 2u);
  EXPECT_EQ(s.problems[0], "settings.ini line 5: not name = value; ignored");
}

TEST(SettingsFile, AFlagBeatsTheFileAndTheFileBeatsTheBuild) {
  struct Case {
    const char* name;
    const char* file;  // settings.ini, or null for none
    const char* flag;  // --privacy-url, or null
    std::string expected;
  };
  // Expected wherever the file gives no usable address: another scheme, an empty host or a bare
  // scheme leaves the built-in page in place, and the game still starts.
  const std::string built = MERVALO_PRIVACY_URL;
  const Case cases[] = {
      {"neither", nullptr, nullptr, built},
      {"file", "privacy_url = https://file.example/p\n", nullptr, "https://file.example/p"},
      {"flag over file", "privacy_url = https://file.example/p\n", "https://flag.example/p",
       "https://flag.example/p"},
      {"a file address that is no web address", "privacy_url = file:///etc/passwd\n", nullptr, built},
      {"a web address with no host", "privacy_url = http:///etc/passwd\n", nullptr, built},
      {"only a scheme", "privacy_url = https://\n", nullptr, built},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto dir = testing::freshDataDir();
    // The folder and the file must exist before the game starts, as the settings are checked right
    // after the start.
    std::filesystem::create_directories(dir);
    if (c.file) std::ofstream(dir / kSettingsFileName) << c.file;
    AppOptions options = testing::headlessOptions(dir, 1);
    if (c.flag) options.privacyUrl = c.flag;
    {
      // The game ends with this block, before its folder is removed.
      auto app = testing::startHeadlessGame(options);
      ASSERT_TRUE(app);
      EXPECT_EQ(app->runtime().state().privacyUrl, c.expected);
      // The same in all cases: setting one page leaves the other alone.
      EXPECT_EQ(app->runtime().state().termsUrl, MERVALO_TERMS_URL);
    }
    std::filesystem::remove_all(dir);
  }
}

TEST(SettingsFile, TheFlagsTakeOnlyWebAddresses) {
  EXPECT_EQ(parseOptions({"--privacy-url", "https://x.example/p"}).options.privacyUrl, "https://x.example/p");
  // A bad address in a flag is an error, unlike one in the file, which falls back. The scheme is
  // checked, and so is the rest: the space in the last address is enough to refuse it.
  EXPECT_EQ(parseOptions({"--terms-url", "javascript:alert(1)"}).error,
            "--terms-url takes an http:// or https:// address");
  EXPECT_EQ(parseOptions({"--privacy-url", "https://x.example/a b"}).error,
            "--privacy-url takes an http:// or https:// address");
}

}  // namespace
}  // namespace mervalo
