#include "game/text/link_markup.h"

#include <algorithm>
#include <optional>

#include "engine/text/utf8.h"
#include "game/text/color_algorithm_conversion.h"

namespace mervalo {
namespace {

constexpr std::string_view kLinkOpen = "<a href=";
constexpr std::string_view kLinkClose = "</a>";
constexpr std::string_view kColorOpen = "<color=";
constexpr std::string_view kColorClose = "</color>";

bool isAsciiBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// Length of `<prefix VALUE>` at `at`, VALUE being one or more characters that are neither ">" nor blank;
// 0 when there is none. `value` receives VALUE.
std::size_t tagWithValue(std::string_view text, std::size_t at, std::string_view prefix, std::string* value) {
  if (text.substr(at, prefix.size()) != prefix) return 0;
  std::size_t end = at + prefix.size();
  while (end < text.size() && text[end] != '>' && !isAsciiBlank(text[end])) ++end;
  // Rejects an empty value, a tag cut off by the end of the text, and a value broken by a blank.
  if (end == at + prefix.size() || end >= text.size() || text[end] != '>') return 0;
  if (value) *value = std::string(text.substr(at + prefix.size(), end - at - prefix.size()));
  // The length includes the ">", so the caller can jump straight past the tag: "<color=red>" gives
  // 11.
  return end + 1 - at;
}

// Nothing for a value that is not a hex colour: the text keeps the colour around it.
std::optional<Color> colorOf(const std::string& value) {
  Color32 c;
  const std::string_view digits = value.starts_with('#') ? std::string_view(value).substr(1) : value;
  const ColorType type = digits.size() == 8 ? ColorType::RGBA : ColorType::RGB;
  if (!ColorAlgorithmConversion::hexToColor(value, c, type)) return std::nullopt;
  return ColorAlgorithmConversion::toColor(c);
}

int countedUnits(std::string_view text) {
  int n = 0;
  for (std::size_t i = 0; i < text.size();) {
    const DecodedChar d = decodeUtf8(text, static_cast<int>(i));
    // A character above 0xFFFF takes two UTF-16 units, so "a b" followed by one emoji counts as 1
    // + 1 + 2 = 4, the space being left out.
    if (!isBlankForLinks(d.code)) n += d.code > 0xFFFF ? 2 : 1;
    // Moves on by at least one byte even if the decoder reports none, or the loop would not end.
    i += static_cast<std::size_t>(std::max(1, d.bytes));
  }
  return n;
}

// Appends one stretch of source (outside links, or a link's text) to `out`, reading its colour tags.
void appendColoured(std::string_view part, MarkupText& out) {
  struct Tag {
    std::size_t at, length;
    bool open;
    std::string value;
  };
  std::vector<Tag> tags;
  for (std::size_t i = 0; i < part.size(); ++i) {
    if (part[i] != '<') continue;
    std::string value;
    if (const std::size_t n = tagWithValue(part, i, kColorOpen, &value)) {
      tags.push_back({i, n, true, value});
      // Together with the loop's own ++i this lands on the character right after the tag.
      i += n - 1;
    } else if (part.substr(i, kColorClose.size()) == kColorClose) {
      tags.push_back({i, kColorClose.size(), false, {}});
      i += kColorClose.size() - 1;
    }
  }
  // Pair them like brackets; whatever stays unpaired is plain text.
  std::vector<bool> paired(tags.size(), false);
  // Holds the indexes of openings still waiting for a closing; a closing takes the latest one, and
  // a closing that finds the stack empty stays unpaired.
  std::vector<std::size_t> stack;
  for (std::size_t k = 0; k < tags.size(); ++k) {
    if (tags[k].open) {
      stack.push_back(k);
    } else if (!stack.empty()) {
      paired[stack.back()] = paired[k] = true;
      stack.pop_back();
    }
  }
  // These two grow and shrink together, one entry per open tag: the colour in force, and where its
  // current run began in the shown text.
  std::vector<std::optional<Color>> colours;
  std::vector<std::size_t> spanStarts;
  std::size_t p = 0;
  for (std::size_t k = 0; k < tags.size(); ++k) {
    // Skipping leaves p where it is, so the unpaired tag is copied as text with the next append.
    if (!paired[k]) continue;
    out.shown.append(part.substr(p, tags[k].at - p));
    p = tags[k].at + tags[k].length;
    const int here = static_cast<int>(out.shown.size());
    // Ends the current run at each paired tag, which keeps runs from overlapping. With red around
    // "abc" and green around its "b", the runs are red 0-1, green 1-2, red 2-3. Empty runs and
    // runs without a colour are not recorded.
    if (!colours.empty() && colours.back() && here > static_cast<int>(spanStarts.back()))
      out.colors.push_back({static_cast<int>(spanStarts.back()), here, *colours.back()});
    if (tags[k].open) {
      std::optional<Color> own = colorOf(tags[k].value);
      // An unreadable colour takes over the surrounding one, or none at the outermost level. It
      // still needs an entry here, because its closing tag pops one.
      colours.push_back(own ? own : colours.empty() ? std::nullopt : colours.back());
      spanStarts.push_back(static_cast<std::size_t>(here));
    } else {
      colours.pop_back();
      spanStarts.pop_back();
    }
    // The outer colour resumes after an inner one.
    if (!spanStarts.empty()) spanStarts.back() = static_cast<std::size_t>(here);
  }
  out.shown.append(part.substr(p));
}

}  // namespace

bool isBlankForLinks(char32_t code) {
  return code == ' ' || code == '\t' || code == '\n' || code == '\r' || code == '\f' || code == '\v' ||
         code == 0x00A0 || code == 0x3000 || (code >= 0x2000 && code <= 0x200B) || code == 0x200E ||
         code == 0x200F || code == 0x2028 || code == 0x2029 || code == 0x202F || code == 0x205F ||
         // direction embeddings, overrides and isolates: the Arabic shaper puts each line in an isolate
         (code >= 0x202A && code <= 0x202E) || (code >= 0x2066 && code <= 0x2069);
}

MarkupText parseLinkMarkup(std::string_view source) {
  MarkupText out;
  std::size_t p = 0;  // source consumed so far
  std::size_t search = 0;
  while (search < source.size()) {
    const std::size_t open = source.find(kLinkOpen, search);
    if (open == std::string_view::npos) break;
    std::string target;
    const std::size_t openLength = tagWithValue(source, open, kLinkOpen, &target);
    const std::size_t close =
        openLength ? source.find(kLinkClose, open + openLength) : std::string_view::npos;
    // A link holds no link: of two openings before one closing, the earlier shows as written.
    const std::size_t inner = openLength ? source.find(kLinkOpen, open + openLength) : std::string_view::npos;
    // A malformed opening also ends up here, since openLength 0 leaves close at npos. A missing
    // inner link is npos too, the largest value, and so never counts as lying before close. An
    // inner opening without a valid target does not cancel the outer link.
    if (close == std::string_view::npos ||
        (inner < close && tagWithValue(source, inner, kLinkOpen, nullptr) > 0)) {
      // Only the search moves on; p stays, so the rejected opening is later copied out as ordinary
      // text.
      search = open + 1;
      continue;
    }
    appendColoured(source.substr(p, open - p), out);
    MarkupLink link;
    link.Name = std::move(target);
    // Taken after the text before the link has been appended and before the link's own text is.
    link.byteStart = static_cast<int>(out.shown.size());
    appendColoured(source.substr(open + openLength, close - open - openLength), out);
    link.byteEnd = static_cast<int>(out.shown.size());
    out.links.push_back(std::move(link));
    p = search = close + kLinkClose.size();
  }
  appendColoured(source.substr(p), out);
  // Counted on the shown text, so tags anywhere (inside or outside links) never shift the indexes.
  for (MarkupLink& link : out.links) {
    const std::string_view shown(out.shown);
    // For "Hi <a href=x>the rules</a>" the shown link covers bytes 3 to 12; two units come before
    // it and it has eight itself, giving indexes 2 to 10.
    link.StartIndex = countedUnits(shown.substr(0, static_cast<std::size_t>(link.byteStart)));
    link.EndIndex =
        link.StartIndex + countedUnits(shown.substr(static_cast<std::size_t>(link.byteStart),
                                                    static_cast<std::size_t>(link.byteEnd - link.byteStart)));
  }
  return out;
}

std::vector<Rect> linkBoxes(const TextLayout& layout, std::string_view shown, int byteStart, int byteEnd) {
  std::vector<Rect> boxes;
  for (const LaidLine& line : layout.lines) {
    std::optional<Rect> box;
    for (const LaidGlyph& g : line.glyphs) {
      // A glyph belongs to the link when the byte offset of its cluster lies in the range. The
      // last test keeps the decoding below inside the text.
      if (g.cluster < byteStart || g.cluster >= byteEnd || g.cluster >= static_cast<int>(shown.size()))
        continue;
      if (isBlankForLinks(decodeUtf8(shown, g.cluster).code)) continue;
      if (!box) {
        box = g.rect;
        continue;
      }
      // Widens the box to cover both rectangles, whatever order the glyphs come in: {10, 0, 8, 20}
      // and {18, 2, 6, 20} give {10, 0, 14, 22}.
      const float x0 = std::min(box->x, g.rect.x), y0 = std::min(box->y, g.rect.y);
      const float x1 = std::max(box->x + box->w, g.rect.x + g.rect.w);
      const float y1 = std::max(box->y + box->h, g.rect.y + g.rect.h);
      box = Rect{x0, y0, x1 - x0, y1 - y0};
    }
    if (box) boxes.push_back(*box);
  }
  return boxes;
}

}  // namespace mervalo
