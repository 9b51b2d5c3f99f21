#include "platform/text/unibreak_line_breaker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/text/text_layout.h"
#include "platform/text/font_text_rasterizer.h"

namespace mervalo {
namespace {

// The text cut where a line may start.
std::vector<std::string> pieces(const LineBreaker& breaker, std::string_view text) {
  const std::vector<bool> allowed = breaker.breaksBefore(text);
  EXPECT_EQ(allowed.size(), text.size());
  std::vector<std::string> out(1);
  for (size_t i = 0; i < text.size(); ++i) {
    if (i < allowed.size() && allowed[i]) out.emplace_back();
    out.back() += text[i];
  }
  return out;
}

struct BreakCase {
  const char* text;
  std::vector<std::string> pieces;
};

TEST(UnibreakLineBreaker, BreaksBetweenWordsAndCharactersAsEachScriptDoes) {
  const BreakCase cases[] = {
      {"Tap to continue", {"Tap ", "to ", "continue"}},
      {"100% done", {"100% ", "done"}},
      {"well-known", {"well-", "known"}},
      {"Bonjour !", {"Bonjour !"}},  // never before closing punctuation, even after a blank
      // Thai has no blanks between words: the dictionary finds them
      {"สวัสดีครับ", {"สวัสดี", "ครับ"}},
      {"ฉันชอบกินข้าว", {"ฉัน", "ชอบ", "กิน", "ข้าว"}},
      {"แตะเพื่อดำเนินการต่อ", {"แตะ", "เพื่อ", "ดำเนิน", "การ", "ต่อ"}},
      // Japanese between any two characters, but never before 。 or 、 or the long-vowel mark
      {"レベルを始めます。", {"レ", "ベ", "ル", "を", "始", "め", "ま", "す。"}},
      {"次へ、はい", {"次", "へ、", "は", "い"}},
      {"スーパー", {"スー", "パー"}},
      {"레벨 시작", {"레벨 ", "시작"}},  // Korean at blanks: its words stay whole
      {"계속하려면 탭하세요", {"계속하려면 ", "탭하세요"}},
      {"स्तर शुरू", {"स्तर ", "शुरू"}},
      {"", {""}},
  };
  const UnibreakLineBreaker breaker;
  for (const BreakCase& c : cases) EXPECT_EQ(pieces(breaker, c.text), c.pieces) << c.text;
}

class WrapTest : public ::testing::Test {
 protected:
  std::vector<std::string> wrap(std::string_view text, float width) {
    TextStyle style;
    style.font = {"sans", 30};
    style.h = HAlign::Left;
    const TextLayout layout = layoutText(rasterizer, text, style, {width, 2000});
    std::vector<std::string> lines;
    for (const LaidLine& line : layout.lines) lines.push_back(line.text);
    return lines;
  }
  float width(std::string_view text) { return rasterizer.shape(text, {"sans", 30}).width; }
  FontTextRasterizer rasterizer{MERVALO_SOURCE_DIR "/assets/fonts"};
};

TEST_F(WrapTest, ThaiSentenceWrapsBetweenWords) {
  // room for two words, not three
  EXPECT_EQ(wrap("ฉันชอบกินข้าว", width("ฉันชอบ") + 1), (std::vector<std::string>{"ฉันชอบ", "กินข้าว"}));
  // room for the longest word: every line is whole words
  const char* words[] = {"แตะ", "เพื่อ", "ดำเนิน", "การ", "ต่อ"};
  float widest = 0;
  std::string sentence;
  for (const char* word : words) widest = std::max(widest, width(word)), sentence += word;
  const std::vector<std::string> lines = wrap(sentence, widest + 1);
  EXPECT_GE(lines.size(), 3u);
  std::string rest = sentence;
  for (const std::string& line : lines) {
    ASSERT_EQ(rest.substr(0, line.size()), line);
    rest.erase(0, line.size());
    bool atWord = rest.empty();
    for (const char* word : words) atWord = atWord || rest.rfind(word, 0) == 0;
    EXPECT_TRUE(atWord) << "a line ends inside a word: " << line;
  }
}

TEST_F(WrapTest, JapaneseWrapsBetweenCharactersButNotBeforeClosingMarks) {
  // "す" fits on the first line with room for nothing more; "。" must follow it, so "す" moves down too
  const std::string text = "レベルを始めます。次へ";
  const float box = width("レベルを始めます") + 1;
  EXPECT_EQ(wrap(text, box), (std::vector<std::string>{"レベルを始めま", "す。次へ"}));
  EXPECT_EQ(wrap("はい、いいえ", width("はい") + 1), (std::vector<std::string>{"は", "い、", "いい", "え"}));
}

TEST_F(WrapTest, LatinWrapsAtSpaces) {
  const float box = std::max(width("Tap to"), width("continue")) + 1;
  EXPECT_EQ(wrap("Tap to continue", box), (std::vector<std::string>{"Tap to", "continue"}));
  EXPECT_EQ(wrap("Tap to continue now", box), (std::vector<std::string>{"Tap to", "continue", "now"}));
}

}  // namespace
}  // namespace mervalo
