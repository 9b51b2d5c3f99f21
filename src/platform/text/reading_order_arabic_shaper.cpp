/*
 * Splits a text at each '\n', drops vowel marks and maps digits as the options ask, and wraps
 * every non-empty line in its own isolate; a text without Arabic letters comes back unchanged.
 */
#include "platform/text/reading_order_arabic_shaper.h"

#include "engine/text/utf8.h"
#include "platform/text/arabic_letters.h"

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
  // An empty line, or one whose marks were all dropped, gets no isolate pair.
  if (out.empty()) return out;
  return std::string(kRightToLeftIsolate) + out + std::string(kPopIsolate);
}

}  // namespace

std::string ReadingOrderArabicShaper::shape(std::string_view text, const ArabicShapeOptions& options) const {
  if (!hasArabicLetter(text)) return std::string(text);
  std::string out;
  size_t start = 0;
  while (true) {
    const size_t end = text.find('\n', start);
    std::string_view line = text.substr(start, end == std::string_view::npos ? text.npos : end - start);
    // The '\r' of a "\r\n" ending is held back so that it lands after the closing isolate, not
    // inside it.
    const bool carriageReturn = !line.empty() && line.back() == '\r';
    if (carriageReturn) line.remove_suffix(1);
    out += prepareLine(line, options);
    if (carriageReturn) out += '\r';
    if (end == std::string_view::npos) break;
    out += '\n';
    start = end + 1;
  }
  return out;
}

const ArabicShaper& readingOrderArabicShaper() {
  static const ReadingOrderArabicShaper shaper;
  return shaper;
}

}  // namespace mervalo
