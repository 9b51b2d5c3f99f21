#include "engine/text/text_layout.h"

#include <algorithm>
#include <map>
#include <optional>

#include "engine/text/line_break_rules.h"
#include "engine/text/line_order.h"
#include "engine/text/text_direction.h"
#include "engine/text/utf8.h"

namespace mervalo {

namespace {

// Measurements are floats from the shaper; a line exactly as wide as its box still fits.
constexpr float kTolerance = 0.01f;

// A run of bytes the shaper keeps together (a letter with its marks, a ligature): lines break only
// between clusters.
struct Cluster {
  int start = 0, end = 0;  // bytes within the paragraph
  float width = 0;
  char32_t first = 0, last = 0;
  bool space = false;
};

std::vector<Cluster> clustersOf(std::string_view text, const ShapedLine& shaped) {
  std::map<int, float> widthByStart{{0, 0.0f}};
  for (const ShapedGlyph& g : shaped.glyphs) {
    if (g.cluster >= 0 && g.cluster < static_cast<int>(text.size())) widthByStart[g.cluster] += g.advance;
  }
  std::vector<Cluster> clusters;
  for (auto it = widthByStart.begin(); it != widthByStart.end(); ++it) {
    const auto next = std::next(it);
    Cluster c;
    c.start = it->first;
    c.end = next == widthByStart.end() ? static_cast<int>(text.size()) : next->first;
    c.width = it->second;
    c.space = true;
    for (int i = c.start; i < c.end;) {
      const DecodedChar d = decodeUtf8(text, i);
      if (i == c.start) c.first = d.code;
      c.last = d.code;
      c.space = c.space && isBreakSpace(d.code);
      i += d.bytes;
    }
    if (c.end > c.start) clusters.push_back(c);
  }
  return clusters;
}

// A break between clusters j-1 and j that needs no space. `allowed` holds the breaker's flags, or is
// empty for the layout's own rules.
bool mayBreakBefore(const std::vector<Cluster>& clusters, size_t j, const std::vector<bool>& allowed) {
  const Cluster& before = clusters[j - 1];
  const Cluster& here = clusters[j];
  if (before.space || here.space) return false;
  if (!allowed.empty()) return allowed[here.start];
  if (keepsWithPrevious(here.first)) return false;
  return breaksAnywhere(here.first) || breaksAnywhere(before.last);
}

// Blanks end a line unless the breaker forbids a break after them (before "!" in French, say).
bool mayBreakAfterBlanks(const std::vector<Cluster>& clusters, size_t next,
                         const std::vector<bool>& allowed) {
  return allowed.empty() || next >= clusters.size() || allowed[clusters[next].start];
}

using LineSpan = ByteSpan;

// Greedy wrapping: fill each line as far as it fits, then break at the last opportunity, or between
// clusters when a word alone is wider than the line.
std::vector<LineSpan> wrapParagraph(std::string_view text, const ShapedLine& shaped, float maxWidth,
                                    const LineBreaker* breaker) {
  const std::vector<Cluster> clusters = clustersOf(text, shaped);
  std::vector<LineSpan> spans;
  if (clusters.empty()) return {{0, 0}};

  std::vector<float> prefix(clusters.size() + 1, 0.0f);
  for (size_t k = 0; k < clusters.size(); ++k) prefix[k + 1] = prefix[k] + clusters[k].width;
  // A paragraph that fits is one line whatever the breaker allows: it is not asked (for Thai it reads a
  // dictionary of most of a megabyte the first time).
  size_t inked = clusters.size();
  while (inked > 0 && clusters[inked - 1].space) --inked;
  if (prefix[inked] <= maxWidth + kTolerance) return {{clusters[0].start, static_cast<int>(text.size())}};
  std::vector<bool> allowed;
  if (breaker != nullptr) {
    allowed = breaker->breaksBefore(text);
    allowed.resize(text.size() + 1, false);  // a short answer forbids the rest
  }

  size_t i = 0;
  while (i < clusters.size()) {
    // The latest opportunity so far: the line ends at breakEnd, the next starts at breakNext.
    size_t breakEnd = 0, breakNext = 0;
    bool haveBreak = false;
    size_t j = i;
    for (; j < clusters.size(); ++j) {
      if (clusters[j].space) {
        if (j > i && !clusters[j - 1].space) {
          size_t next = j;
          while (next < clusters.size() && clusters[next].space) ++next;
          if (mayBreakAfterBlanks(clusters, next, allowed)) breakEnd = j, breakNext = next, haveBreak = true;
        }
        continue;  // trailing blanks never push a line over
      }
      if (j > i && mayBreakBefore(clusters, j, allowed)) breakEnd = j, breakNext = j, haveBreak = true;
      if (j > i && prefix[j + 1] - prefix[i] > maxWidth + kTolerance) break;
    }
    if (j == clusters.size()) {
      spans.push_back({clusters[i].start, static_cast<int>(text.size())});
      break;
    }
    if (!haveBreak || breakEnd <= i) {
      // A word wider than the line: cut it before the cluster that does not fit, but keep marks with
      // their letter.
      breakEnd = j;
      while (breakEnd > i + 1 && keepsWithPrevious(clusters[breakEnd].first)) --breakEnd;
      // A letter with its marks wider than the line: let it overflow rather than split it.
      while (breakEnd < clusters.size() && keepsWithPrevious(clusters[breakEnd].first)) ++breakEnd;
      if (breakEnd == clusters.size()) {
        spans.push_back({clusters[i].start, static_cast<int>(text.size())});
        break;
      }
      breakNext = breakEnd;
    }
    spans.push_back({clusters[i].start, clusters[breakEnd].start});
    i = breakNext;
    if (i >= clusters.size()) break;
  }
  return spans;
}

// Shaped right-to-left text is stored in drawing order and read from its end: the first line takes as
// many words from the end as fit, and so on towards the start. A word wider than the line overflows.
std::vector<LineSpan> wrapFromEnd(std::string_view text, const ShapedLine& shaped, float maxWidth,
                                  const LineBreaker* breaker) {
  const std::vector<Cluster> clusters = clustersOf(text, shaped);
  if (clusters.empty()) return {{0, 0}};
  std::vector<bool> allowed;
  if (breaker != nullptr) {
    allowed = breaker->breaksBefore(text);
    allowed.resize(text.size() + 1, false);
  }
  const size_t n = clusters.size();
  std::vector<float> prefix(n + 1, 0.0f);
  for (size_t k = 0; k < n; ++k) prefix[k + 1] = prefix[k] + clusters[k].width;

  struct Opportunity {
    size_t end, next;  // the line before ends at `end`, the one after starts at `next`
  };
  std::vector<Opportunity> opportunities;
  for (size_t j = 1; j < n; ++j) {
    if (clusters[j].space) {
      if (clusters[j - 1].space) continue;
      size_t next = j;
      while (next < n && clusters[next].space) ++next;
      if (next < n && mayBreakAfterBlanks(clusters, next, allowed)) opportunities.push_back({j, next});
    } else if (mayBreakBefore(clusters, j, allowed)) {
      opportunities.push_back({j, j});
    }
  }

  const auto byteAt = [&](size_t k) { return k == n ? static_cast<int>(text.size()) : clusters[k].start; };
  std::vector<LineSpan> spans;
  size_t lineEnd = n;
  while (true) {
    if (prefix[lineEnd] - prefix[0] <= maxWidth + kTolerance) {
      spans.push_back({0, byteAt(lineEnd)});
      break;
    }
    const Opportunity* chosen = nullptr;
    for (const Opportunity& o : opportunities) {
      if (o.next >= lineEnd) break;
      chosen = &o;  // the latest so far, for a word wider than the line
      if (prefix[lineEnd] - prefix[o.next] <= maxWidth + kTolerance) break;
    }
    if (chosen == nullptr) {
      spans.push_back({0, byteAt(lineEnd)});
      break;
    }
    spans.push_back({byteAt(chosen->next), byteAt(lineEnd)});
    lineEnd = chosen->end;
  }
  return spans;
}

// A laid line's size and ink as its shaping measured them, whichever way its text was made.
void takeMeasures(LaidLine& line, const ShapedLine& shaped, float height) {
  line.width = shaped.width;
  line.height = height;
  line.ascent = shaped.ascent;
  line.inkTop = shaped.inkTop;
  line.inkBottom = shaped.inkBottom;
  line.inkLeft = shaped.inkLeft;
  line.inkRight = shaped.inkRight;
}

// `mark` is an invisible direction mark put before a wrapped line that would otherwise read in the other
// direction than its paragraph; it owns no glyph rectangle.
LaidLine makeLine(TextRasterizer& rasterizer, std::string_view whole, int firstByte, int endByte,
                  std::string_view mark, const FontSpec& font, float height) {
  LaidLine line;
  line.text = std::string(mark) + std::string(whole.substr(firstByte, endByte - firstByte));
  line.firstByte = firstByte;
  const ShapedLine shaped = rasterizer.shape(line.text, font);
  takeMeasures(line, shaped, height);
  const float glyphHeight = shaped.ascent + shaped.descent;
  const int markBytes = static_cast<int>(mark.size());
  for (const ShapedGlyph& g : shaped.glyphs) {
    if (g.cluster < markBytes) continue;
    line.glyphs.push_back({firstByte + g.cluster - markBytes, Rect{g.x, 0, g.advance, glyphHeight}});
  }
  return line;
}

// A line as the line order made it: the glyphs' clusters go back to the bytes of the whole text they were
// made from, so links and colours find them.
LaidLine makeOrderedLine(TextRasterizer& rasterizer, OrderedLine ordered, int paragraphByte, int firstByte,
                         const FontSpec& font, float height) {
  LaidLine line;
  line.firstByte = firstByte;
  const ShapedLine shaped = rasterizer.shape(ordered.text, font);
  takeMeasures(line, shaped, height);
  const float glyphHeight = shaped.ascent + shaped.descent;
  for (const ShapedGlyph& g : shaped.glyphs) {
    if (g.cluster < 0 || g.cluster >= static_cast<int>(ordered.source.size())) continue;
    const int from = ordered.source[static_cast<size_t>(g.cluster)];
    if (from < 0) continue;
    line.glyphs.push_back({paragraphByte + from, Rect{g.x, 0, g.advance, glyphHeight}});
  }
  for (int& byte : ordered.source)
    if (byte >= 0) byte += paragraphByte;
  line.text = std::move(ordered.text);
  line.source = std::move(ordered.source);
  return line;
}

// The paragraph measured as the line order draws it, with clusters in the paragraph's own bytes.
ShapedLine measureOrdered(TextRasterizer& rasterizer, const OrderedLine& whole, const FontSpec& font) {
  ShapedLine shaped = rasterizer.shape(whole.text, font);
  std::vector<ShapedGlyph> kept;
  for (ShapedGlyph g : shaped.glyphs) {
    if (g.cluster < 0 || g.cluster >= static_cast<int>(whole.source.size())) continue;
    g.cluster = whole.source[static_cast<size_t>(g.cluster)];
    if (g.cluster >= 0) kept.push_back(g);
  }
  shaped.glyphs = std::move(kept);
  return shaped;
}

// A paragraph the line order takes: measured as it draws, broken in reading order, then each line ordered on
// its own. False leaves the paragraph to the rasterizer.
bool addOrderedLines(TextLayout& layout, const LineOrder& order, TextRasterizer& rasterizer,
                     std::string_view paragraph, int base, const TextStyle& style, Vec2 box,
                     const LineBreaker* breaker) {
  if (paragraph.empty()) return false;
  const LineSpan whole{0, static_cast<int>(paragraph.size())};
  std::optional<std::vector<OrderedLine>> lines = order.orderLines(paragraph, {whole});
  if (!lines || lines->size() != 1) return false;
  std::vector<LineSpan> spans{whole};
  if (style.wrap)
    spans = wrapParagraph(paragraph, measureOrdered(rasterizer, lines->front(), style.font), box.x, breaker);
  if (spans.size() != 1 || spans.front().start != whole.start || spans.front().end != whole.end)
    lines = order.orderLines(paragraph, spans);
  if (!lines || lines->size() != spans.size()) return false;
  const float height = rasterizer.lineHeight(style.font);
  for (size_t k = 0; k < spans.size(); ++k)
    layout.lines.push_back(
        makeOrderedLine(rasterizer, std::move((*lines)[k]), base, base + spans[k].start, style.font, height));
  return true;
}

std::string_view directionMark(TextDirection paragraph, std::string_view line) {
  const TextDirection own = firstStrongDirection(line);
  if (paragraph == TextDirection::RightToLeft && own != TextDirection::RightToLeft) return kRightToLeftMark;
  if (paragraph == TextDirection::LeftToRight && own == TextDirection::RightToLeft) return kLeftToRightMark;
  return {};
}

float alignOffset(float free, int align) {  // align: 0 start, 1 middle, 2 end
  return align == 0 ? 0.0f : align == 1 ? free / 2 : free;
}

}  // namespace

TextLayout layoutText(TextRasterizer& rasterizer, std::string_view utf8, const TextStyle& style, Vec2 box,
                      const LineBreaker* breaker) {
  TextLayout layout;
  if (utf8.empty()) return layout;
  if (breaker == nullptr) breaker = rasterizer.lineBreaker();
  const LineOrder* order = rasterizer.lineOrder();

  const float height = rasterizer.lineHeight(style.font);
  size_t paragraphStart = 0;
  while (paragraphStart <= utf8.size()) {
    size_t paragraphEnd = utf8.find('\n', paragraphStart);
    if (paragraphEnd == std::string_view::npos) paragraphEnd = utf8.size();
    size_t contentEnd = paragraphEnd;
    if (contentEnd > paragraphStart && utf8[contentEnd - 1] == '\r') --contentEnd;
    const std::string_view paragraph = utf8.substr(paragraphStart, contentEnd - paragraphStart);
    const int base = static_cast<int>(paragraphStart);

    if (order != nullptr &&
        addOrderedLines(layout, *order, rasterizer, paragraph, base, style, box, breaker)) {
      paragraphStart = paragraphEnd + 1;
      continue;
    }
    if (!style.wrap || paragraph.empty()) {
      layout.lines.push_back(makeLine(rasterizer, utf8, base, base + static_cast<int>(paragraph.size()), {},
                                      style.font, height));
    } else {
      const ShapedLine shaped = rasterizer.shape(paragraph, style.font);
      const TextDirection direction = firstStrongDirection(paragraph);
      const std::vector<LineSpan> spans = isShapedRightToLeft(paragraph)
                                              ? wrapFromEnd(paragraph, shaped, box.x, breaker)
                                              : wrapParagraph(paragraph, shaped, box.x, breaker);
      for (const LineSpan& span : spans) {
        const std::string_view mark =
            directionMark(direction, paragraph.substr(span.start, span.end - span.start));
        layout.lines.push_back(
            makeLine(rasterizer, utf8, base + span.start, base + span.end, mark, style.font, height));
      }
    }
    paragraphStart = paragraphEnd + 1;
  }

  const float pitch = height * style.lineSpacing;
  for (const LaidLine& line : layout.lines) layout.size.x = std::max(layout.size.x, line.width);
  layout.size.y = pitch * static_cast<float>(layout.lines.size() - 1) + height;

  const int hIndex = style.h == HAlign::Left ? 0 : style.h == HAlign::Center ? 1 : 2;
  const int vIndex = style.v == VAlign::Top ? 0 : style.v == VAlign::Middle ? 1 : 2;
  const float top = alignOffset(box.y - layout.size.y, vIndex);
  for (size_t k = 0; k < layout.lines.size(); ++k) {
    LaidLine& line = layout.lines[k];
    line.origin = {alignOffset(box.x - line.width, hIndex), top + pitch * static_cast<float>(k)};
    for (LaidGlyph& g : line.glyphs) {
      g.rect.x += line.origin.x;
      g.rect.y += line.origin.y;
    }
    if (line.width > box.x + kTolerance) layout.overflow = true;
    const bool inked = line.inkBottom > line.inkTop;
    if (inked &&
        (line.origin.y + line.inkTop < -kTolerance || line.origin.y + line.inkBottom > box.y + kTolerance))
      layout.overflow = true;
  }
  return layout;
}

}  // namespace mervalo
