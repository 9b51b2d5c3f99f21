/*
 * Shapes the whole text in reading order, then puts each line into drawing order as one unwrapped
 * span, keeping its line ending.
 */
#include "platform/text/fribidi_arabic_shaper.h"

#include "platform/text/fribidi_line_order.h"
#include "platform/text/reading_order_arabic_shaper.h"

namespace mervalo {

std::string FribidiArabicShaper::shape(std::string_view text, const ArabicShapeOptions& options) const {
  const std::string prepared = readingOrderArabicShaper().shape(text, options);
  if (prepared == text) return prepared;
  const FribidiLineOrder order;
  const std::string_view lines(prepared);
  std::string out;
  size_t start = 0;
  while (true) {
    const size_t end = lines.find('\n', start);
    std::string_view line = lines.substr(start, end == std::string_view::npos ? lines.npos : end - start);
    // Set aside so that reordering cannot move it: "ab\r\n" orders only "ab".
    const bool carriageReturn = !line.empty() && line.back() == '\r';
    if (carriageReturn) line.remove_suffix(1);
    const auto ordered = order.orderLines(line, {{0, static_cast<int>(line.size())}});
    // One span in gives one line out, so front() exists; a line without the isolate yields nullopt
    // and is copied unchanged.
    out += ordered ? ordered->front().text : std::string(line);
    if (carriageReturn) out += '\r';
    if (end == std::string_view::npos) break;
    out += '\n';
    // After a final '\n' this equals the size, giving one last empty line.
    start = end + 1;
  }
  return out;
}

const ArabicShaper& fribidiArabicShaper() {
  static const FribidiArabicShaper shaper;
  return shaper;
}

}  // namespace mervalo
