#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/text/fixed_text_rasterizer.h"
#include "engine/text/line_breaker.h"
#include "engine/text/text_layout.h"

namespace mervalo {
namespace {

// Lines may start only before capitals, as a stand-in for a breaker that knows words without blanks.
class CapitalBreaker final : public LineBreaker {
 public:
  std::vector<bool> breaksBefore(std::string_view text) const override {
    std::vector<bool> allowed(text.size(), false);
    for (size_t i = 1; i < text.size(); ++i) allowed[i] = text[i] >= 'A' && text[i] <= 'Z';
    return allowed;
  }
};

struct WrapCase {
  const char* text;
  float width;  // every character is 10 wide
  std::vector<std::string> lines;
};

TEST(LayoutWithBreaker, WrapsOnlyWhereTheBreakerAllows) {
  const WrapCase cases[] = {
      {"abCdeFg", 40, {"ab", "Cde", "Fg"}},
      {"abCdeFg", 70, {"abCdeFg"}},
      {"ab Cd", 30, {"ab", "Cd"}},  // blanks before an allowed start end the line
      // a blank the breaker forbids to end a line is no opportunity: the cut falls where the line is full
      {"ab cd", 40, {"ab c", "d"}},
      {"abcdefg", 30, {"abc", "def", "g"}},  // no opportunity at all: cut where the line is full
  };
  FixedTextRasterizer rasterizer;
  const CapitalBreaker breaker;
  TextStyle style;
  style.font.size = 20;
  style.h = HAlign::Left;
  for (const WrapCase& c : cases) {
    const TextLayout layout = layoutText(rasterizer, c.text, style, {c.width, 500}, &breaker);
    std::vector<std::string> lines;
    for (const LaidLine& line : layout.lines) lines.push_back(line.text);
    EXPECT_EQ(lines, c.lines) << c.text;
  }
}

}  // namespace
}  // namespace mervalo
