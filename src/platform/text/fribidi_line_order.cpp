#include "platform/text/fribidi_line_order.h"

#include <fribidi.h>

#include <algorithm>
#include <numeric>

#include "engine/text/code_point_range.h"
#include "engine/text/text_direction.h"
#include "engine/text/utf8.h"
#include "platform/text/reading_order_arabic_shaper.h"

namespace mervalo {

namespace {

// Direction controls steer the order and draw nothing: they leave the drawn line.
bool isDirectionControl(char32_t code) {
  return code == 0x061C || code == 0x200E || code == 0x200F || inRange(code, 0x202A, 0x202E) ||
         inRange(code, 0x2066, 0x2069);
}

// Blanks that close an isolate at the paragraph's end belong to the isolated text, as they would at the
// end of a paragraph of its own: the isolate is how the shaper marks such a text. Left as blanks, rule L1
// would move them out to the paragraph's level.
void keepClosingBlanksInIsolate(std::vector<FriBidiCharType>& types) {
  size_t k = types.size();
  bool closesIsolate = false;
  while (k > 0 && (types[k - 1] == FRIBIDI_TYPE_PDI || types[k - 1] == FRIBIDI_TYPE_BN)) {
    closesIsolate = closesIsolate || types[k - 1] == FRIBIDI_TYPE_PDI;
    --k;
  }
  if (!closesIsolate) return;
  for (; k > 0 && types[k - 1] == FRIBIDI_TYPE_WS; --k) types[k - 1] = FRIBIDI_TYPE_ON;
}

}  // namespace

std::optional<std::vector<OrderedLine>> FribidiLineOrder::orderLines(
    std::string_view paragraph, const std::vector<ByteSpan>& lines) const {
  // Only the game's shaper makes the isolate; what it isolates is in reading order, even a sign stored as a
  // presentation form (the rial's) that an amount brought in.
  if (paragraph.find(kRightToLeftIsolate) == paragraph.npos) return std::nullopt;

  std::vector<FriBidiChar> codes;
  std::vector<int> byteOf;  // where each character starts in the paragraph
  for (size_t i = 0; i < paragraph.size();) {
    const DecodedChar c = decodeUtf8(paragraph, i);
    codes.push_back(c.code);
    byteOf.push_back(static_cast<int>(i));
    i += c.bytes;
  }
  const auto length = static_cast<FriBidiStrIndex>(codes.size());
  std::vector<FriBidiCharType> types(codes.size());
  std::vector<FriBidiBracketType> brackets(codes.size());
  std::vector<FriBidiLevel> levels(codes.size());
  std::vector<FriBidiJoiningType> joining(codes.size());
  fribidi_get_bidi_types(codes.data(), length, types.data());
  keepClosingBlanksInIsolate(types);
  fribidi_get_bracket_types(codes.data(), length, types.data(), brackets.data());
  FriBidiParType direction = FRIBIDI_PAR_ON;  // from the first strong letter outside isolates
  if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), length, &direction, levels.data()) ==
      0) {
    return std::nullopt;
  }
  std::vector<FriBidiChar> shaped = codes;
  fribidi_get_joining_types(codes.data(), length, joining.data());
  fribidi_join_arabic(types.data(), length, levels.data(), joining.data());
  const FriBidiFlags flags = FRIBIDI_FLAGS_DEFAULT | FRIBIDI_FLAGS_ARABIC;
  fribidi_shape(flags, levels.data(), length, joining.data(), shaped.data());

  const auto charAt = [&](int byte) {
    return static_cast<FriBidiStrIndex>(std::lower_bound(byteOf.begin(), byteOf.end(), byte) -
                                        byteOf.begin());
  };
  std::vector<OrderedLine> out;
  for (const ByteSpan& span : lines) {
    const FriBidiStrIndex from = charAt(span.start), to = std::max(from, charAt(span.end));
    // Each line reorders copies: rule L1 changes the levels of the line it is given.
    std::vector<FriBidiLevel> lineLevels = levels;
    std::vector<FriBidiChar> visual = shaped;
    std::vector<FriBidiStrIndex> map(codes.size());
    std::iota(map.begin(), map.end(), 0);
    OrderedLine line;
    if (to > from && fribidi_reorder_line(flags, types.data(), to - from, from, direction, lineLevels.data(),
                                          visual.data(), map.data()) == 0) {
      return std::nullopt;
    }
    bool shapedForm = false;
    for (FriBidiStrIndex k = from; k < to; ++k) {
      const FriBidiChar code = visual[k];
      if (code == FRIBIDI_CHAR_FILL || isDirectionControl(codes[map[k]])) continue;
      shapedForm = shapedForm || isShapedArabic(code);
      appendUtf8(line.text, code);
      line.source.resize(line.text.size(), byteOf[map[k]]);
    }
    // A line left with no presentation form would be ordered again by the rasterizer: the override keeps
    // it as it stands.
    if (!shapedForm && !line.text.empty()) {
      line.text.insert(0, kLeftToRightOverride);
      line.source.insert(line.source.begin(), kLeftToRightOverride.size(), -1);
    }
    out.push_back(std::move(line));
  }
  return out;
}

}  // namespace mervalo
