#include "platform/text/text_runs.h"

#include <gtest/gtest.h>

namespace mervalo {
namespace {

struct RunView {
  int start, end, level;
  int font;
  friend bool operator==(const RunView&, const RunView&) = default;
};

std::vector<RunView> view(const std::vector<TextRun>& runs) {
  std::vector<RunView> out;
  for (const TextRun& run : runs) out.push_back({run.start, run.end, run.level, run.font});
  return out;
}

void PrintTo(const RunView& run, std::ostream* os) {
  *os << "[" << run.start << "," << run.end << ") level " << run.level << " font " << run.font;
}

// Hebrew text gets font 1, a combining acute would get font 7 if asked, everything else font 0.
int pickTestFont(char32_t code, hb_script_t script) {
  if (code == 0x0301) return 7;
  return script == HB_SCRIPT_HEBREW ? 1 : 0;
}

struct RunCase {
  const char* text;
  std::vector<RunView> runs;  // visual order
};

TEST(TextRuns, SplitByDirectionAndFontInVisualOrder) {
  const RunCase cases[] = {
      {"Hello", {{0, 5, 0, 0}}},
      {"", {}},
      {"e\xcc\x81t", {{0, 4, 0, 0}}},  // the combining mark stays in its letter's font and run
      // Left-to-right paragraph: "abc " then the Hebrew word (8 bytes) at level 1; the space after it
      // keeps the Hebrew font but goes back to level 0 with " def".
      {"abc שלום def", {{0, 4, 0, 0}, {4, 12, 1, 1}, {12, 13, 0, 1}, {13, 16, 0, 0}}},
      // Right-to-left paragraph: the Latin word is embedded at level 2 and stands to the left.
      {"שלום abc", {{9, 12, 2, 0}, {0, 9, 1, 1}}},
  };
  for (const RunCase& c : cases) EXPECT_EQ(view(splitRuns(c.text, pickTestFont)), c.runs) << c.text;
}

// What the Arabic shaper hands out is in drawing order: every run stays left to right, in storage order.
TEST(TextRuns, ShapedArabicIsNotReorderedAgain) {
  const auto pick = [](char32_t, hb_script_t script) { return script == HB_SCRIPT_ARABIC ? 1 : 0; };
  const RunCase cases[] = {
      {"\uFEE6\uFEE3", {{0, 6, 0, 1}}},
      // "ab cd" inside, as shaped: the Latin words and the Arabic word stay where they stand
      {"\uFEE6\uFEE3 ab cd \uFEE6\uFEE3", {{0, 7, 0, 1}, {7, 13, 0, 0}, {13, 19, 0, 1}}},
      {"12 \uFE8F", {{0, 6, 0, 1}}},            // digits at the start take the script after them
      {"\u0661\u0662 \uFE8F", {{0, 8, 0, 1}}},  // Eastern digits are Arabic script
      // unshaped Arabic is still ordered here
      {"\u0628 ab", {{3, 5, 2, 0}, {0, 3, 1, 1}}},
  };
  for (const RunCase& c : cases) EXPECT_EQ(view(splitRuns(c.text, pick)), c.runs) << c.text;
}

TEST(TextRuns, SeparatesScriptsEvenInOneFont) {
  const std::vector<TextRun> runs = splitRuns("Hi, мир", [](char32_t, hb_script_t) { return 0; });
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].script, HB_SCRIPT_LATIN);
  EXPECT_EQ(runs[0].end, 4);  // the comma and the space go with the Latin before them
  EXPECT_EQ(runs[1].script, HB_SCRIPT_CYRILLIC);
}

}  // namespace
}  // namespace mervalo
