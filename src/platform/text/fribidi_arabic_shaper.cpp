#include "platform/text/fribidi_arabic_shaper.h"

#include "platform/text/fribidi_line_order.h"
#include "platform/text/map_lines.h"
#include "platform/text/reading_order_arabic_shaper.h"

namespace mervalo {

std::string FribidiArabicShaper::shape(std::string_view text, const ArabicShapeOptions& options) const {
  const std::string prepared = readingOrderArabicShaper().shape(text, options);
  if (prepared == text) return prepared;
  const FribidiLineOrder order;
  return mapLines(prepared, [&](std::string_view line) {
    const auto ordered = order.orderLines(line, {{0, static_cast<int>(line.size())}});
    return ordered ? ordered->front().text : std::string(line);
  });
}

const ArabicShaper& fribidiArabicShaper() {
  static const FribidiArabicShaper shaper;
  return shaper;
}

}  // namespace mervalo
