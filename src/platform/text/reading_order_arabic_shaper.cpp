#include "platform/text/reading_order_arabic_shaper.h"

#include "engine/text/utf8.h"
#include "platform/text/arabic_letters.h"
#include "platform/text/map_lines.h"

namespace mervalo {

namespace {

std::string prepareLine(std::string_view line, const ArabicShapeOptions& options) {
  std::string out;
  for (size_t i = 0; i < line.size();) {
    const DecodedChar c = decodeUtf8(line, i);
    i += c.bytes;
    if (!options.keepVowelMarks && isVowelMark(c.code)) continue;
    appendUtf8(out, mapDigit(c.code, options));
  }
  if (out.empty()) return out;
  return std::string(kRightToLeftIsolate) + out + std::string(kPopIsolate);
}

}  // namespace

std::string ReadingOrderArabicShaper::shape(std::string_view text, const ArabicShapeOptions& options) const {
  if (!hasArabicLetter(text)) return std::string(text);
  return mapLines(text, [&](std::string_view line) { return prepareLine(line, options); });
}

const ArabicShaper& readingOrderArabicShaper() {
  static const ReadingOrderArabicShaper shaper;
  return shaper;
}

}  // namespace mervalo
