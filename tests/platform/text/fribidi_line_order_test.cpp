#include "platform/text/fribidi_line_order.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text/reading_order_arabic_shaper.h"

namespace mervalo {
namespace {

constexpr ArabicShapeOptions kDefault{};
constexpr ArabicShapeOptions kWithNumbers{true, false, false};

// Reading order kept, the options applied, each line isolated; nothing else is touched.
TEST(ReadingOrderArabicShaper, KeepsReadingOrderAndIsolatesEachLine) {
  struct Case {
    const char* text;
    ArabicShapeOptions options;
    std::string out;
  };
  const std::string rli(kRightToLeftIsolate), pdi(kPopIsolate);
  const Case cases[] = {
      {"بَيت 25", kDefault, rli + "بيت ٢٥" + pdi},
      {"بَيت 25", kWithNumbers, rli + "بَيت 25" + pdi},
      {"من\n\nب", kDefault, rli + "من" + pdi + "\n\n" + rli + "ب" + pdi},
      {"Level 25", kDefault, "Level 25"},
      {"\uFEE6\uFEE3 ab", kDefault, "\uFEE6\uFEE3 ab"},  // shaped already
  };
  for (const Case& c : cases) EXPECT_EQ(readingOrderArabicShaper().shape(c.text, c.options), c.out) << c.text;
}

// Only the shaper's paragraphs are ordered here; each drawn byte knows the paragraph byte it came from.
TEST(FribidiLineOrder, OrdersTheShapersParagraphsLineByLine) {
  const FribidiLineOrder order;
  EXPECT_FALSE(order.orderLines("من ab", {{0, 6}}));            // Arabic set without the shaper
  EXPECT_FALSE(order.orderLines("\uFEE6\uFEE3 ab", {{0, 9}}));  // shaped text stored as drawn
  EXPECT_FALSE(order.orderLines("Privacy Policy", {{0, 14}}));

  const std::string text = readingOrderArabicShaper().shape("من ab cd", kDefault);
  const int ab = static_cast<int>(text.find("ab")), cd = static_cast<int>(text.find("cd"));
  const auto lines = order.orderLines(text, {{0, ab + 2}, {cd, static_cast<int>(text.size())}});
  ASSERT_TRUE(lines);
  ASSERT_EQ(lines->size(), 2u);
  // Meem initial and noon final drawn from the right, then "ab"; the isolate is gone.
  EXPECT_EQ((*lines)[0].text, "ab \uFEE6\uFEE3");
  ASSERT_EQ((*lines)[0].source.size(), (*lines)[0].text.size());
  EXPECT_EQ((*lines)[0].source[0], ab);
  EXPECT_EQ((*lines)[0].source.back(), 3);  // the meem, after the isolate's three bytes
  // A line without Arabic letters is kept as it stands by an override of its own.
  EXPECT_EQ((*lines)[1].text, "\u202Dcd");
  EXPECT_EQ((*lines)[1].source, (std::vector<int>{-1, -1, -1, cd, cd + 1}));
}

}  // namespace
}  // namespace mervalo
