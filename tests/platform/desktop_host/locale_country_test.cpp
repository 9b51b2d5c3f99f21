#include "platform/desktop_host/locale_country.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace mervalo {
namespace {

TEST(LocaleCountry, TerritoryOfTheLocaleBecomesTheCountryCode) {
  struct Case {
    const char* lang;
    const char* code;
  };
  const Case cases[] = {
      {"ja_JP.UTF-8", "LANG_JP"},
      {"fr_FR", "LANG_FR"},
      {"de_DE@euro", "LANG_DE"},
      {"ar_EG.UTF-8@latin", "LANG_EG"},
      {"ko_kr.utf8", "LANG_KR"},   // lower-case territory: the phone reports capitals
      {"pt_BR.UTF-8", "LANG_PT"},  // the game names Brazil by its language
      {"en_US.UTF-8", "LANG_US"},
      {"C", "LANG_US"},
      {"C.UTF-8", "LANG_US"},
      {"POSIX", "LANG_US"},
      {"", "LANG_US"},
      {"ja", "LANG_US"},  // no territory
      {"en_001", "LANG_US"},
      {"es_419.UTF-8", "LANG_US"},
      {"x_J1", "LANG_US"},
      {"_", "LANG_US"},
  };
  for (const Case& c : cases) EXPECT_EQ(countryCodeOfLocale(c.lang), c.code) << c.lang;
}

// Restores LANG as it was, so no other test sees this one's value.
class LangVariable {
 public:
  explicit LangVariable(const char* value) {
    if (const char* old = std::getenv("LANG")) old_ = old;
    if (value)
      ::setenv("LANG", value, 1);
    else
      ::unsetenv("LANG");
  }
  ~LangVariable() {
    if (old_)
      ::setenv("LANG", old_->c_str(), 1);
    else
      ::unsetenv("LANG");
  }

 private:
  std::optional<std::string> old_;
};

TEST(LocaleCountry, ReadsTheProcessLang) {
  {
    LangVariable lang("ja_JP.UTF-8");
    EXPECT_EQ(countryCodeOfEnvironment(), "LANG_JP");
  }
  {
    LangVariable lang(nullptr);
    EXPECT_EQ(countryCodeOfEnvironment(), "LANG_US");
  }
}

}  // namespace
}  // namespace mervalo
