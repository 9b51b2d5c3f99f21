// Puts the lines of a paragraph into drawing order once the layout has broken it in reading order: the
// bidi algorithm's last steps (and, for Arabic, the letter forms), taken line by line but with what the
// whole paragraph says. The platform's knows Arabic-script text; without one a line draws as it stands.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mervalo {

struct ByteSpan {
  int start = 0, end = 0;  // bytes within the paragraph
};

struct OrderedLine {
  std::string text;         // what the rasterizer draws, left to right as it stands
  std::vector<int> source;  // for each byte of `text`, the paragraph byte it was made from
};

class LineOrder {
 public:
  virtual ~LineOrder() = default;
  // One ordered line per span, or nothing when the paragraph is none of this order's business (its lines
  // then go to the rasterizer as they stand).
  virtual std::optional<std::vector<OrderedLine>> orderLines(std::string_view paragraph,
                                                             const std::vector<ByteSpan>& lines) const = 0;
};

}  // namespace mervalo
