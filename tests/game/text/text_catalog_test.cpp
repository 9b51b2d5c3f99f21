#include "game/text/text_catalog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../services/memory_resources.h"
#include "engine/text/arabic_shaper.h"
#include "game/data/text_table.h"
#include "game/text/country_keys.h"
#include "game/text/text_names.h"

namespace mervalo {
namespace {

// Marks what it was asked to shape, so a test sees which pieces went through it and with which options.
class MarkingShaper final : public ArabicShaper {
 public:
  std::string shape(std::string_view text, const ArabicShapeOptions& o) const override {
    return "<" + std::string(o.keepVowelMarks ? "v" : "") + std::string(o.easternDigits ? "e" : "") +
           std::string(o.urdu ? "u" : "") + ":" + std::string(text) + ">";
  }
};

TextTable shipped() {
  TextTable table;
  auto failure = parseTextTable(testing::shippedTextCatalog(), table);
  EXPECT_FALSE(failure) << failure->member << ": " << failure->reason;
  return table;
}

TEST(ShippedTextCatalog, EveryEntryTheScreensReadHasATextForEveryKey) {
  const TextTable table = shipped();
  const TextCatalog catalog(table, nullptr);
  for (std::string_view entry : text::kAll) {
    for (std::string_view key : kCountryKeys) {
      auto text = catalog.text(entry, key, {{"n", "3"}, {"amount", "1.5"}});
      ASSERT_TRUE(text) << entry << " has no text for " << key;
      EXPECT_FALSE(text->empty()) << entry << " for " << key;
      EXPECT_EQ(text->find('{'), std::string::npos) << entry << " for " << key << ": " << *text;
    }
  }
  for (std::string_view key : kCountryKeys) EXPECT_TRUE(catalog.name(key)) << key;
  EXPECT_EQ(table.scripts.size(), kCountryKeys.size()) << "the catalog knows exactly the 35 keys";
}

// Keys of one language show one text, except where the money or the wording of a key differs.
TEST(ShippedTextCatalog, KeysOfOneLanguageShareTheirTextsWithoutMoney) {
  const TextTable table = shipped();
  const std::vector<std::vector<std::string_view>> groups = {
      {"America", "Nigeria", "Ghana"},
      {"Mexico", "Colombia", "Argentina", "Spain"},
      {"Egypt", "SaudiArabia", "UnitedArabEmirates", "Kuwait", "Qatar"},
  };
  for (const auto& [name, entry] : table.entries) {
    if (name == text::resultMoney || name == text::resultLevelsLeft) continue;
    for (const auto& group : groups)
      for (std::string_view key : group)
        EXPECT_EQ(entry.texts.at(std::string(key)), entry.texts.at(std::string(group.front())))
            << name << " " << key;
  }
}

struct Case {
  std::string_view entry;
  std::string_view key;
  std::string n;
  std::string expected;
};

TEST(ShippedTextCatalog, TextsGivenForTheScreensStandAsTheyAre) {
  const TextTable table = shipped();
  const TextCatalog catalog(table, nullptr);
  const Case cases[] = {
      {text::levelNumber, "America", "12", "Level 12"},
      {text::levelNumber, "Ghana", "1", "Level 1"},
      {text::levelNumber, "Romania", "3", "Nivel 3"},
      {text::levelNumber, "Spain", "3", "Nivel 3"},
      {text::levelNumber, "Netherlands", "3", "Niveau 3"},
      {text::levelNumber, "France", "3", "Niveau 3"},
      {text::levelNumber, "Egypt", "7", "مستوى7"},
      {text::levelNumber, "Pakistan", "7", "سطح7"},
      {text::resultLevelsLeft, "America", "4", "4 levels left to get more"},
      {text::resultLevelsLeft, "Mexico", "4", "Quedan4 niveles para obtener más"},
      {text::resultLevelsLeft, "Spain", "4", "Quedan 4 niveles para obtener más"},
      {text::resultLevelsLeft, "Russia", "2", "Награда будет больше после2 - го уровня"},
      {text::resultLevelsLeft, "Qatar", "5", "تبقى 5 مستويات للحصول على المزيد"},
      {text::resultTap, "Nigeria", "", "Tap to continue"},
      {text::resultTap, "Colombia", "", "Pulse para continuar"},
      {text::resultTap, "Russia", "", "продолжа игр"},
      {text::resultTap, "Kuwait", "", "إضغط للإستمرار"},
      {text::resultTap, "Pakistan", "", "جاری رکھنے کے لیے تھپتھپائیں۔"},
      {text::failTitle, "America", "", "Failure"},
      {text::failHint, "America", "", "Use props to continue"},
      {text::failContinue, "America", "", "Continue"},
      {text::failRetry, "America", "", "Retry"},
      {text::failHome, "Ghana", "", "Back To Home"},
      {text::languageTitle, "Nigeria", "", "Language"},
      {text::languageHint, "America", "", "Tap to continue"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(catalog.text(c.entry, c.key, {{"n", c.n}}), c.expected) << c.entry << " " << c.key;
}

TEST(ShippedTextCatalog, MoneyTextsPutEachKeysSignOnItsSide) {
  const TextTable table = shipped();
  const TextCatalog catalog(table, nullptr);
  const std::pair<std::string_view, std::string> cases[] = {
      {"America", "0.5$"},    {"Spain", "0.5€"},        {"Mexico", "0.5Mex$"}, {"Egypt", "£E0.5"},
      {"Pakistan", "₨0.5"},   {"SaudiArabia", "﷼0.5"},  {"Kuwait", "0.5د.ك"},  {"Korea", "0.5원"},
      {"Indonesia", "0.5RP"}, {"SouthAfrica", "0.5R."},
  };
  for (const auto& [key, expected] : cases)
    EXPECT_EQ(catalog.text(text::resultMoney, key, {{"amount", "0.5"}}), expected) << key;
}

TEST(TextCatalog, OnlyArabicScriptKeysGoThroughTheShaperWithTheEntrysOptions) {
  const TextTable table = shipped();
  const MarkingShaper shaper;
  const TextCatalog catalog(table, &shaper);
  const Case cases[] = {
      // Numbers kept: vowel marks kept, Western digits, the joined text shaped whole.
      {text::levelNumber, "Egypt", "7", "<v:مستوى7>"},
      {text::levelNumber, "Pakistan", "7", "<vu:سطح7>"},
      {text::resultLevelsLeft, "Qatar", "5", "<v:تبقى 5 مستويات للحصول على المزيد>"},
      // The Urdu count line: each piece alone, the count between them as it is.
      {text::resultLevelsLeft, "Pakistan", "3", "<vu: سطحیں باقی ہیں۔>3<vu:مزید حاصل کرنے کے لیے >"},
      // Default: vowel marks dropped, Eastern digits.
      {text::failTitle, "Kuwait", "", "<e:فشل>"},
      {text::failTitle, "Pakistan", "", "<eu:ناکامی>"},
      {text::levelNumber, "America", "7", "Level 7"},
      {text::levelNumber, "India", "7", "लेवल 7"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(catalog.text(c.entry, c.key, {{"n", c.n}}), c.expected) << c.entry << " " << c.key;
  // A sign is shaped alone; the amount keeps its Western digits.
  EXPECT_EQ(catalog.text(text::resultMoney, "Kuwait", {{"amount", "12"}}), "12<e:د.ك>");
  EXPECT_EQ(catalog.text(text::resultMoney, "Egypt", {{"amount", "12"}}), "<e:£E>12");
  EXPECT_EQ(catalog.name("Qatar"), "<e:قطر>");
  EXPECT_EQ(catalog.name("Kenya"), "Kiswahili");
}

TEST(TextCatalog, AKeyOutsideTheListOrAMissingEntryGivesNothing) {
  const TextTable table = shipped();
  const TextCatalog catalog(table, nullptr);
  for (std::string_view key : {"", "america", "Atlantis", "Egypt "})
    EXPECT_FALSE(catalog.text(text::levelNumber, key, {{"n", "1"}})) << key;
  EXPECT_FALSE(catalog.text("no.such.entry", "America"));
  EXPECT_FALSE(catalog.name("Atlantis"));
}

TEST(TextTable, BrokenCatalogsSayWhere) {
  const std::pair<std::string, std::string> cases[] = {
      {R"({"languages":)", ""},
      {R"({"names":{},"entries":{}})", "languages"},
      {R"({"languages":{"en":{"keys":["America"],"script":"latin"}},"names":{},"entries":{}})",
       "languages.en.script"},
      {R"({"languages":{"en":{"keys":["America"]},"us":{"keys":["America"]}},"names":{},"entries":{}})",
       "languages.us.keys"},
      {R"({"languages":{"en":{"keys":["America"]}},"names":{"Mars":"x"},"entries":{}})", "names.Mars"},
      {R"({"languages":{"en":{"keys":["America"]}},"names":{},"entries":{"a":{"texts":{}}}})",
       "entries.a.shape"},
      {R"({"languages":{"en":{"keys":["America"]}},"names":{},"entries":{"a":{"shape":"round","texts":{}}}})",
       "entries.a.shape"},
      {R"({"languages":{"en":{"keys":["America"]}},"names":{},"entries":{"a":{"shape":"none","texts":{"fr":"x"}}}})",
       "entries.a.texts.fr"},
      {R"({"languages":{"en":{"keys":["America"]}},"names":{},"entries":{"a":{"shape":"none","texts":{"en":1}}}})",
       "entries.a.texts.en"},
  };
  for (const auto& [json, member] : cases) {
    TextTable table;
    table.names["kept"] = "as it was";
    auto failure = parseTextTable(json, table);
    ASSERT_TRUE(failure) << json;
    EXPECT_EQ(failure->member, member) << json << ": " << failure->reason;
    EXPECT_EQ(table.names.at("kept"), "as it was") << "nothing half-read is kept";
  }
}

TEST(TextTable, AKeysOwnTextWinsOverItsLanguagesInAnyOrder) {
  for (
      std::string json :
      {R"({"languages":{"es":{"keys":["Mexico","Spain"]}},"names":{},"entries":{"a":{"shape":"none","texts":{"Spain":"S","es":"E"}}}})",
       R"({"languages":{"es":{"keys":["Mexico","Spain"]}},"names":{},"entries":{"a":{"shape":"none","texts":{"es":"E","Spain":"S"}}}})"}) {
    TextTable table;
    ASSERT_FALSE(parseTextTable(json, table));
    EXPECT_EQ(table.entries.at("a").texts.at("Spain"), "S");
    EXPECT_EQ(table.entries.at("a").texts.at("Mexico"), "E");
  }
}

}  // namespace
}  // namespace mervalo
