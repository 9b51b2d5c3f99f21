/*
 * Checks the wording and the parsing of the text catalog, using both the shipped JSON and small
 * strings written to break the parser. parseTextTable fills a TextTable, and a TextCatalog built
 * over that table picks the text for an entry and a country key, then fills placeholders such as n
 * and amount from the pairs it is given. A null shaper shows the wording as stored, while
 * MarkingShaper reveals which pieces are shaped and with which options. Lookups and parsing both
 * answer with optionals: an empty text means nothing was found, an empty failure means the parse
 * succeeded.
 */
#include "game/text/text_catalog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../services/memory_resources.h"
#include "engine/text/arabic_shaper.h"
#include "game/data/text_table.h"
#include "game/text/country_keys.h"
#include "game/text/text_names.h"
#include "game/text/tips_texts.h"
#include "marking_shaper.h"

namespace mervalo {
namespace {

using testing::MarkingShaper;

// Parses the catalog anew for each caller. The failure is dereferenced only in the message, which
// is evaluated only when the expectation fails and a failure therefore exists. EXPECT is used
// because ASSERT cannot return from a function that yields a value.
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
      // Every placeholder value is passed to every entry, so the loop need not know which entry
      // uses which. A brace left in the result then means a placeholder that none of these names
      // fills.
      auto text = catalog.text(
          entry, key, {{"n", "3"}, {"amount", "1.5"}, {"privacy", "https://p"}, {"terms", "https://t"}});
      // Must stop the test here, since the checks below dereference the text.
      ASSERT_TRUE(text) << entry << " has no text for " << key;
      EXPECT_FALSE(text->empty()) << entry << " for " << key;
      EXPECT_EQ(text->find('{'), std::string::npos) << entry << " for " << key << ": " << *text;
    }
  }
  for (std::string_view key : kCountryKeys) EXPECT_TRUE(catalog.name(key)) << key;
  // The loops show that no listed key is missing. Comparing sizes covers the other direction, a
  // key in the catalog that the list does not have.
  EXPECT_EQ(table.scripts.size(), kCountryKeys.size()) << "the catalog knows exactly the 35 keys";
}

// Keys of one language show one text, except where the money or the wording of a key differs.
TEST(ShippedTextCatalog, KeysOfOneLanguageShareTheirTextsWithoutMoney) {
  const TextTable table = shipped();
  // The first key of each group is the reference that the others are compared with.
  const std::vector<std::vector<std::string_view>> groups = {
      {"America", "Nigeria", "Ghana"},
      {"Mexico", "Colombia", "Argentina", "Spain"},
      {"Egypt", "SaudiArabia", "UnitedArabEmirates", "Kuwait", "Qatar"},
  };
  for (const auto& [name, entry] : table.entries) {
    // Money, or a key's own wording or link colour.
    if (name == text::resultMoney || name == text::resultLevelsLeft || name == text::moneyBalance ||
        name == text::moneyLevelsLeft || name == text::moneyMinimum || name == text::consentLine)
      continue;
    for (const auto& group : groups)
      for (std::string_view key : group)
        EXPECT_EQ(entry.texts.at(std::string(key)), entry.texts.at(std::string(group.front())))
            << name << " " << key;
  }
}

// One lookup and its result. n stays empty for texts without a number, and it is passed all the
// same.
struct Case {
  std::string_view entry;
  std::string_view key;
  std::string n;
  std::string expected;
};

TEST(ShippedTextCatalog, TextsGivenForTheScreensStandAsTheyAre) {
  const TextTable table = shipped();
  const TextCatalog catalog(table, nullptr);
  // The strings must match to the character, blanks included: Mexico has "Quedan4" where Spain has
  // "Quedan 4", and Egypt's noSpiritTap starts with a blank that its noGoldTap lacks. Tidying a
  // row here without changing the catalog makes the test fail.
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
      {text::resultGold, "Egypt", "17", "+17"},
      {text::noGoldGet, "Spain", "", "Recibir"},
      {text::noGoldGet, "Qatar", "", "يستلم"},
      {text::noGoldGet, "Russia", "", "получ"},
      {text::noGoldTap, "Egypt", "", "إضغط للإستمرار"},
      {text::noSpiritTap, "Egypt", "", " إضغط للإستمرار"},
      {text::noSpiritGet, "Pakistan", "", "وصول کریں۔"},
      {text::noSpiritLeft, "America", "20", "Remaining times:20"},
      {text::noSpiritLeft, "Argentina", "0", "Tiempos restantes: 0"},
      {text::noSpiritLeft, "Kuwait", "3", "الأوقات المتبقية: 3"},
      {text::noSpiritLeft, "Pakistan", "3", "3:باقی اوقات"},
      {text::noSpiritLeft, "Russia", "3", "Осталось3 раз"},
      {text::settingsTitle, "Ghana", "", "Menu"},
      {text::settingsLanguage, "America", "", "Language"},
      {text::settingsPrivacy, "America", "", "Privacy Policy"},
      {text::settingsTerms, "America", "", "Terms of Use"},
      {text::settingsReturn, "America", "", "Return"},
      {text::settingsRetry, "Nigeria", "", "Retry"},
      {text::consentQuestion, "America", "",
       "After agreeing to the Privacy Policy & Terms of Use can we provide you with game services, Confirm "
       "the "
       "agreement？"},
      {text::consentYes, "Ghana", "", "YES"},
      {text::consentNo, "America", "", "No"},
      {text::moneyLevelsLeft, "America", "5", "5 levels left to get more"},
      {text::moneyWithdraw, "America", "", "Withdraw"},
      {text::cardChooseTitle, "America", "", "CHOOSE YOUR CARD"},
      {text::cardChooseText, "Nigeria", "", "Please select a payment card to exchange for cash"},
      {text::cardChoose, "America", "", "Choose"},
      {text::cardOr, "America", "", "OR"},
      {text::cardConfirmTitle, "America", "", "CONFIRM YOUR CARD"},
      {text::cardConfirmText, "Ghana", "", "You choose this card to redeem your cash "},
      {text::cardChange, "America", "", "Change"},
      {text::cardTap, "America", "", "Tap to continue"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(catalog.text(c.entry, c.key, {{"n", c.n}}), c.expected) << c.entry << " " << c.key;
}

TEST(ShippedTextCatalog, MoneyTextsPutEachKeysSignOnItsSide) {
  const TextTable table = shipped();
  const TextCatalog catalog(table, nullptr);
  // The amount is text and is inserted unchanged. America puts its sign after it, "0.5$", while
  // Egypt puts it in front, "£E0.5".
  const std::pair<std::string_view, std::string> cases[] = {
      {"America", "0.5$"},    {"Spain", "0.5€"},        {"Mexico", "0.5Mex$"}, {"Egypt", "£E0.5"},
      {"Pakistan", "₨0.5"},   {"SaudiArabia", "﷼0.5"},  {"Kuwait", "0.5د.ك"},  {"Korea", "0.5원"},
      {"Indonesia", "0.5RP"}, {"SouthAfrica", "0.5R."},
  };
  for (const auto& [key, expected] : cases)
    EXPECT_EQ(catalog.text(text::resultMoney, key, {{"amount", "0.5"}}), expected) << key;
}

TEST(ShippedTextCatalog, TheBalanceAndTheMinimumCarryEachKeysMoney) {
  const TextTable table = shipped();
  const TextCatalog catalog(table, nullptr);
  // Here the sign follows the amount in each row, also for keys that lead with it in resultMoney:
  // Egypt gives "7.25£E" here but "£E0.5" there. The two entries therefore cannot share one
  // pattern.
  const std::pair<std::string_view, std::string> balances[] = {
      {"America", "7.25$"},  {"Egypt", "7.25£E"},   {"SaudiArabia", "7.25﷼"},
      {"Pakistan", "7.25₨"}, {"Kuwait", "7.25د.ك"}, {"Greece", "7.25€"},
  };
  for (const auto& [key, expected] : balances)
    EXPECT_EQ(catalog.text(text::moneyBalance, key, {{"amount", "7.25"}}), expected) << key;
  const std::pair<std::string_view, std::string> minimums[] = {
      {"America", "withdraw catch when you get $50"},
      {"Ghana", "withdraw cash when you get ₵500"},
      {"Nigeria", "withdraw cash when you get ₦25000"},
  };
  // The amount comes from withdrawalAmount, not from the row, so this ties the table of minimums
  // to the wording: 50 for America, 500 for Ghana, 25000 for Nigeria. The result is dereferenced
  // unchecked, so a row added here needs a key that has a minimum.
  for (const auto& [key, expected] : minimums)
    EXPECT_EQ(catalog.text(text::moneyMinimum, key, {{"amount", std::string(*withdrawalAmount(key))}}),
              expected)
        << key;
}

// The two addresses go where the links are: privacy first left to right, terms first in the Arabic-script
// rows, whose words are already in display order.
TEST(ShippedTextCatalog, TheConsentLineLinksBothAddresses) {
  const TextTable table = shipped();
  const TextCatalog catalog(table, nullptr);
  // Both rows have the same words and differ only in link colour, which is why this entry is left
  // out of the comparison within language groups.
  const std::pair<std::string_view, std::string> cases[] = {
      {"America",
       "Agree the <a href=P><color=#F9F256>Privacy Policy</color></a> & <a href=T><color=#F9F256>Terms of "
       "Use</color></a>"},
      {"Nigeria",
       "Agree the <a href=P><color=#F5B856>Privacy Policy</color></a> & <a href=T><color=#F5B856>Terms of "
       "Use</color></a>"},
  };
  for (const auto& [key, expected] : cases)
    EXPECT_EQ(catalog.text(text::consentLine, key, {{"privacy", "P"}, {"terms", "T"}}), expected) << key;
  for (std::string_view key : kCountryKeys) {
    const std::string line = *catalog.text(text::consentLine, key, {{"privacy", "P"}, {"terms", "T"}});
    // Any script other than TextScript::other counts as Arabic script, Urdu included.
    const bool rtl = table.scriptOf(key) != TextScript::other;
    const auto privacy = line.find("<a href=P>"), terms = line.find("<a href=T>");
    // Both finds have to succeed before the order is compared: npos is the largest value, so a
    // missing privacy link would otherwise look like one that comes last.
    ASSERT_NE(privacy, std::string::npos) << key;
    ASSERT_NE(terms, std::string::npos) << key;
    // One comparison checks both directions: terms must come first when rtl is true and must not
    // when it is false.
    EXPECT_EQ(rtl, terms < privacy) << key << ": " << line;
  }
  const std::string qatar = *catalog.text(text::consentLine, "Qatar", {{"privacy", "P"}, {"terms", "T"}});
  EXPECT_NE(qatar.find("<color=#098881>"), std::string::npos);
  // Searches for the plain letter, whose code point differs from those of its joined forms.
  // Finding none shows that the row is stored already shaped, so shaping it again would be wrong.
  EXPECT_EQ(qatar.find("ا"), std::string::npos) << "letters stand in their joined forms";
}

TEST(TextCatalog, OnlyArabicScriptKeysGoThroughTheShaperWithTheEntrysOptions) {
  const TextTable table = shipped();
  const MarkingShaper shaper;
  const TextCatalog catalog(table, &shaper);
  // The marks before the colon are the options the shaper was given: v for kept vowel marks, e for
  // Eastern digits, u for Urdu. Text outside the angle brackets never went through it, as in the
  // America and India rows.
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
  // Shaping is chosen by the key's script and not by the characters: "£E" holds no Arabic letter
  // and is still sent to the shaper. As Egypt's sign leads, the bare 12 follows the bracket.
  EXPECT_EQ(catalog.text(text::resultMoney, "Egypt", {{"amount", "12"}}), "<e:£E>12");
  EXPECT_EQ(catalog.text(text::moneyBalance, "UnitedArabEmirates", {{"amount", "12"}}), "12<e:د.إ>");
  // The consent line is set as it stands, in every row.
  EXPECT_EQ(catalog.text(text::consentLine, "Egypt", {{"privacy", "P"}, {"terms", "T"}})->find("<e"),
            std::string::npos);
  // Unlike the Urdu levels-left line, this one is shaped in one piece with its count inside. The
  // first colon belongs to the marker, the second to the text.
  EXPECT_EQ(catalog.text(text::noSpiritLeft, "Pakistan", {{"n", "4"}}), "<vu:4:باقی اوقات>");
  // Country names are shaped with the default options, and only for Arabic-script keys.
  EXPECT_EQ(catalog.name("Qatar"), "<e:قطر>");
  EXPECT_EQ(catalog.name("Kenya"), "Kiswahili");
}

TEST(TextCatalog, AKeyOutsideTheListOrAMissingEntryGivesNothing) {
  const TextTable table = shipped();
  const TextCatalog catalog(table, nullptr);
  // Keys match exactly: a lower-case first letter or a trailing blank is enough to miss. There is
  // no fallback language, and the caller gets an empty optional.
  for (std::string_view key : {"", "america", "Atlantis", "Egypt "})
    EXPECT_FALSE(catalog.text(text::levelNumber, key, {{"n", "1"}})) << key;
  EXPECT_FALSE(catalog.text("no.such.entry", "America"));
  EXPECT_FALSE(catalog.name("Atlantis"));
}

TEST(TextTable, BrokenCatalogsSayWhere) {
  // Each row pairs a JSON text with the dotted path the failure must name. Text that breaks off
  // has no member to blame, so its path is empty. A missing shape and an unknown one give the same
  // path, and a key claimed by two languages is reported at the second.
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
    // Filled beforehand so that a parser which clears or overwrites its target before it fails is
    // caught.
    table.names["kept"] = "as it was";
    auto failure = parseTextTable(json, table);
    ASSERT_TRUE(failure) << json;
    EXPECT_EQ(failure->member, member) << json << ": " << failure->reason;
    EXPECT_EQ(table.names.at("kept"), "as it was") << "nothing half-read is kept";
  }
}

TEST(TextTable, AKeysOwnTextWinsOverItsLanguagesInAnyOrder) {
  // The two strings differ only in the order of "es" and "Spain". If the later member simply won,
  // the second string would give Spain "E".
  for (
      std::string json :
      {R"({"languages":{"es":{"keys":["Mexico","Spain"]}},"names":{},"entries":{"a":{"shape":"none","texts":{"Spain":"S","es":"E"}}}})",
       R"({"languages":{"es":{"keys":["Mexico","Spain"]}},"names":{},"entries":{"a":{"shape":"none","texts":{"es":"E","Spain":"S"}}}})"}) {
    TextTable table;
    ASSERT_FALSE(parseTextTable(json, table));
    EXPECT_EQ(table.entries.at("a").texts.at("Spain"), "S");
    // Mexico has no text of its own and so takes the one of its language.
    EXPECT_EQ(table.entries.at("a").texts.at("Mexico"), "E");
  }
}

}  // namespace
}  // namespace mervalo
