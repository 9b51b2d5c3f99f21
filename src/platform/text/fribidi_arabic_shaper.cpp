#include "platform/text/fribidi_arabic_shaper.h"

#include <fribidi.h>

#include <vector>

#include "engine/text/code_point_range.h"
#include "engine/text/utf8.h"

namespace mervalo {

namespace {

// Letters of the Arabic blocks in reading order. Presentation forms do not count: text made of them is
// already shaped, and shaping it again would reverse it.
bool isArabicLetter(char32_t code) {
  const bool logicalBlock =
      inRange(code, 0x0600, 0x06FF) || inRange(code, 0x0750, 0x077F) || inRange(code, 0x08A0, 0x08FF);
  return logicalBlock && fribidi_get_bidi_type(code) == FRIBIDI_TYPE_AL;
}

bool hasArabicLetter(std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    const DecodedChar c = decodeUtf8(text, i);
    if (isArabicLetter(c.code)) return true;
    i += c.bytes;
  }
  return false;
}

// The harakat and the other marks of vocalisation that readers do without.
bool isVowelMark(char32_t code) {
  return inRange(code, 0x064B, 0x065F) || code == 0x0670 || inRange(code, 0x06D6, 0x06ED) ||
         inRange(code, 0x08D3, 0x08FF);
}

char32_t mapDigit(char32_t code, const ArabicShapeOptions& options) {
  if (!options.easternDigits || !inRange(code, U'0', U'9')) return code;
  return (options.urdu ? 0x06F0 : 0x0660) + (code - U'0');
}

std::string shapeLine(std::string_view line, const ArabicShapeOptions& options) {
  std::vector<FriBidiChar> text;
  for (size_t i = 0; i < line.size();) {
    const DecodedChar c = decodeUtf8(line, i);
    i += c.bytes;
    if (!options.keepVowelMarks && isVowelMark(c.code)) continue;
    text.push_back(mapDigit(c.code, options));
  }
  if (text.empty()) return {};

  const auto length = static_cast<FriBidiStrIndex>(text.size());
  std::vector<FriBidiCharType> types(text.size());
  std::vector<FriBidiBracketType> brackets(text.size());
  std::vector<FriBidiLevel> levels(text.size());
  std::vector<FriBidiJoiningType> joining(text.size());
  fribidi_get_bidi_types(text.data(), length, types.data());
  fribidi_get_bracket_types(text.data(), length, types.data(), brackets.data());
  // The texts are Arabic: a line that opens with a number or a Latin word still reads from the right.
  FriBidiParType direction = FRIBIDI_PAR_RTL;
  if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), length, &direction, levels.data()) ==
      0) {
    return std::string(line);
  }
  fribidi_get_joining_types(text.data(), length, joining.data());
  fribidi_join_arabic(types.data(), length, levels.data(), joining.data());
  const FriBidiFlags flags = FRIBIDI_FLAGS_DEFAULT | FRIBIDI_FLAGS_ARABIC;
  fribidi_shape(flags, levels.data(), length, joining.data(), text.data());
  // Keep marks after their letter, so that a left-to-right drawing puts them on it.
  if (fribidi_reorder_line(flags, types.data(), length, 0, direction, levels.data(), text.data(), nullptr) ==
      0) {
    return std::string(line);
  }

  std::string out;
  out.reserve(line.size() * 2);
  for (FriBidiChar code : text) {
    if (code == FRIBIDI_CHAR_FILL) continue;  // the place the second letter of a ligature held
    appendUtf8(out, code);
  }
  return out;
}

}  // namespace

std::string FribidiArabicShaper::shape(std::string_view text, const ArabicShapeOptions& options) const {
  if (!hasArabicLetter(text)) return std::string(text);
  std::string out;
  size_t start = 0;
  while (true) {
    const size_t end = text.find('\n', start);
    std::string_view line = text.substr(start, end == std::string_view::npos ? text.npos : end - start);
    const bool carriageReturn = !line.empty() && line.back() == '\r';
    if (carriageReturn) line.remove_suffix(1);
    out += shapeLine(line, options);
    if (carriageReturn) out += '\r';
    if (end == std::string_view::npos) break;
    out += '\n';
    start = end + 1;
  }
  return out;
}

const ArabicShaper& fribidiArabicShaper() {
  static const FribidiArabicShaper shaper;
  return shaper;
}

}  // namespace mervalo
