#include "platform/text/text_runs.h"

#include <fribidi.h>

#include <algorithm>

#include "engine/text/text_direction.h"
#include "engine/text/utf8.h"

namespace mervalo {

namespace {

bool isRealScript(hb_script_t script) {
  return script != HB_SCRIPT_COMMON && script != HB_SCRIPT_INHERITED && script != HB_SCRIPT_UNKNOWN;
}

// Spaces, digits and punctuation take the script of the text around them (the one before, or the one
// after at the start), so that they do not split a run.
std::vector<hb_script_t> resolveScripts(const std::vector<char32_t>& codes) {
  hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
  std::vector<hb_script_t> scripts(codes.size());
  hb_script_t last = HB_SCRIPT_INVALID;
  size_t pendingFrom = 0;
  for (size_t k = 0; k < codes.size(); ++k) {
    const hb_script_t script = hb_unicode_script(unicode, codes[k]);
    if (isRealScript(script)) {
      if (last == HB_SCRIPT_INVALID) std::fill(scripts.begin() + pendingFrom, scripts.begin() + k, script);
      last = script;
      scripts[k] = script;
    } else {
      scripts[k] = last;
    }
  }
  if (last == HB_SCRIPT_INVALID) std::fill(scripts.begin(), scripts.end(), HB_SCRIPT_LATIN);
  return scripts;
}

std::vector<int> bidiLevels(const std::vector<char32_t>& codes) {
  std::vector<int> levels(codes.size(), 0);
  if (codes.empty()) return levels;
  // A shaped line draws as it stands: ordering it again would turn it back to front.
  if (std::any_of(codes.begin(), codes.end(), isShapedArabic)) return levels;
  const std::vector<FriBidiChar> text(codes.begin(), codes.end());
  const auto length = static_cast<FriBidiStrIndex>(text.size());
  std::vector<FriBidiCharType> types(text.size());
  std::vector<FriBidiBracketType> brackets(text.size());
  std::vector<FriBidiLevel> raw(text.size());
  fribidi_get_bidi_types(text.data(), length, types.data());
  fribidi_get_bracket_types(text.data(), length, types.data(), brackets.data());
  FriBidiParType direction = FRIBIDI_PAR_ON;  // from the first strong character
  if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), length, &direction, raw.data()) ==
      0) {
    return levels;  // left to right is the safe reading when FriBidi cannot tell
  }
  std::copy(raw.begin(), raw.end(), levels.begin());
  return levels;
}

// Rule L2 of the bidi algorithm on whole runs: from the highest level down to the lowest odd one, reverse
// every stretch of runs at that level or above.
void reorderVisually(std::vector<TextRun>& runs) {
  int highest = 0, lowestOdd = 1000;
  for (const TextRun& run : runs) {
    highest = std::max(highest, run.level);
    if (run.rightToLeft()) lowestOdd = std::min(lowestOdd, run.level);
  }
  for (int level = highest; level >= lowestOdd; --level) {
    for (size_t k = 0; k < runs.size();) {
      if (runs[k].level < level) {
        ++k;
        continue;
      }
      size_t end = k;
      while (end < runs.size() && runs[end].level >= level) ++end;
      std::reverse(runs.begin() + k, runs.begin() + end);
      k = end;
    }
  }
}

}  // namespace

std::vector<TextRun> splitRuns(std::string_view utf8, const FontPicker& pickFont) {
  std::vector<char32_t> codes;
  std::vector<int> offsets;
  for (size_t i = 0; i < utf8.size();) {
    const DecodedChar c = decodeUtf8(utf8, i);
    codes.push_back(c.code);
    offsets.push_back(static_cast<int>(i));
    i += c.bytes;
  }
  offsets.push_back(static_cast<int>(utf8.size()));

  const std::vector<hb_script_t> scripts = resolveScripts(codes);
  const std::vector<int> levels = bidiLevels(codes);
  hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();

  std::vector<TextRun> runs;
  int previousFont = 0;
  for (size_t k = 0; k < codes.size(); ++k) {
    // Marks and joiners stay in their letter's font, or shaping could not attach them.
    const bool inherited = k > 0 && hb_unicode_script(unicode, codes[k]) == HB_SCRIPT_INHERITED;
    const int font = inherited ? previousFont : pickFont(codes[k], scripts[k]);
    previousFont = font;
    if (!runs.empty() && runs.back().level == levels[k] && runs.back().script == scripts[k] &&
        runs.back().font == font) {
      runs.back().end = offsets[k + 1];
    } else {
      runs.push_back({offsets[k], offsets[k + 1], levels[k], scripts[k], font});
    }
  }
  reorderVisually(runs);
  return runs;
}

}  // namespace mervalo
