#include "platform/text/fribidi_arabic_shaper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/text/utf8.h"

namespace mervalo {
namespace {

std::u32string codes(std::string_view utf8) {
  std::u32string out;
  for (size_t i = 0; i < utf8.size();) {
    const DecodedChar c = decodeUtf8(utf8, i);
    out += c.code;
    i += c.bytes;
  }
  return out;
}

std::string hex(const std::u32string& text) {
  std::string out;
  char buffer[16];
  for (char32_t c : text) {
    std::snprintf(buffer, sizeof buffer, "%s%04X", out.empty() ? "" : " ", static_cast<unsigned>(c));
    out += buffer;
  }
  return out;
}

struct ShapeCase {
  const char* name;
  const char* text;  // reading order
  ArabicShapeOptions options;
  std::u32string drawn;  // left to right, as a label draws it
};

constexpr ArabicShapeOptions kDefault{};
constexpr ArabicShapeOptions kWithNumbers{true, false, false};  // marks kept, Western digits
constexpr ArabicShapeOptions kUrdu{false, true, true};

TEST(FribidiArabicShaper, FormsLigaturesMarksDigitsAndOrder) {
  const ShapeCase cases[] = {
      {"isolated", "ب", kDefault, U"\uFE8F"},
      // beh initial, yeh medial, teh final; the word reads from the right
      {"initial medial final", "بيت", kDefault, U"\uFE96\uFEF4\uFE91"},
      {"two isolated", "دد", kDefault, U"\uFEA9\uFEA9"},
      {"lam-alef alone", "لا", kDefault, U"\uFEFB"},
      // seen initial, lam-alef final, meem isolated (alef does not join to the left)
      {"lam-alef inside a word", "سلام", kDefault, U"\uFEE1\uFEFC\uFEB3"},
      {"vowel mark dropped", "بَ", kDefault, U"\uFE8F"},
      {"vowel mark kept after its letter", "بَ", kWithNumbers, U"\uFE8F\u064E"},
      {"shadda and kasra dropped", "بِّ", kDefault, U"\uFE8F"},
      {"Eastern digits", "عدد 25", kDefault, U"\u0662\u0665 \uFEA9\uFEAA\uFECB"},
      {"Western digits", "عدد 25", kWithNumbers, U"25 \uFEA9\uFEAA\uFECB"},
      {"Urdu digits", "عدد 25", kUrdu, U"\u06F2\u06F5 \uFEA9\uFEAA\uFECB"},
      // a number between two words keeps its digits left to right
      {"number inside", "من 120 من", kWithNumbers, U"\uFEE6\uFEE3 120 \uFEE6\uFEE3"},
      {"Eastern number inside", "من 120 من", kDefault, U"\uFEE6\uFEE3 \u0661\u0662\u0660 \uFEE6\uFEE3"},
      // two Latin words keep their order and their letters' order
      {"Latin inside", "من ab cd من", kDefault, U"\uFEE6\uFEE3 ab cd \uFEE6\uFEE3"},
      {"Latin first", "ab من", kDefault, U"\uFEE6\uFEE3 ab"},
      // after an Arabic letter a number is an Arabic number, and the sign reads before it from the right
      {"number and sign", "من 5%", kWithNumbers, U"%5 \uFEE6\uFEE3"},
      {"Urdu letters alone", "ے ٹ ڈ ں ہ", kUrdu, U"\uFBA6 \uFB9E \uFB88 \uFB66 \uFBAE"},
      // dal and reh isolated, jeem initial, heh goal final
      {"Urdu word", "درجہ", kUrdu, U"\uFBA7\uFE9F\uFEAD\uFEA9"},
      // meem initial, Farsi yeh medial, noon ghunna final
      {"Urdu noon ghunna final", "میں", kUrdu, U"\uFB9F\uFBFF\uFEE3"},
      // brackets turn round with the text, so they still open towards the word when drawn
      {"brackets", "(من)", kDefault, U"(\uFEE6\uFEE3)"},
      {"question mark", "من؟", kDefault, U"\u061F\uFEE6\uFEE3"},
      {"two lines, first on top", "من\nب", kDefault, U"\uFEE6\uFEE3\n\uFE8F"},
      {"blank line kept", "ب\n\nب", kDefault, U"\uFE8F\n\n\uFE8F"},
  };
  const FribidiArabicShaper shaper;
  for (const ShapeCase& c : cases) {
    EXPECT_EQ(hex(codes(shaper.shape(c.text, c.options))), hex(c.drawn)) << c.name;
  }
}

TEST(FribidiArabicShaper, TextWithoutArabicLettersComesBackUnchanged) {
  const char* texts[] = {"", "Level 25", "123", "Уровень 7", "レベル", "(1/3)"};
  const FribidiArabicShaper shaper;
  for (const char* text : texts) {
    EXPECT_EQ(shaper.shape(text, kDefault), text);
    EXPECT_EQ(shaper.shape(text, kUrdu), text);
  }
}

TEST(FribidiArabicShaper, ShapedTextIsNotShapedTwice) {
  const FribidiArabicShaper shaper;
  const std::string once = shaper.shape("من ab 12 سلام", kDefault);
  EXPECT_EQ(shaper.shape(once, kDefault), once);
}

}  // namespace
}  // namespace mervalo
