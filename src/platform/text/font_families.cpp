/*
 * Builds the fixed table of font families once, on first use, and looks families up by name with a
 * fallback to the first entry.
 */
#include "platform/text/font_families.h"

namespace mervalo {

namespace {

FontFamily notoFamily(std::string name, const std::string& weight) {
  // With weight "Bold", "NotoSans" becomes "NotoSans-Bold.ttf".
  const auto file = [&](const char* stem, const char* extension = ".ttf") {
    return std::string(stem) + "-" + weight + extension;
  };
  // One CJK font draws Han, kana and Hangul (its Japanese glyphs; Korean texts use Hangul only).
  const std::string cjk = file("NotoSansCJKjp", ".otf");
  // The four CJK scripts repeat one file name, which lets the rasterizer open a single face for
  // them at each size.
  return {std::move(name),
          file("NotoSans"),
          {
              {HB_SCRIPT_ARABIC, file("NotoSansArabic")},
              {HB_SCRIPT_HEBREW, file("NotoSansHebrew")},
              {HB_SCRIPT_THAI, file("NotoSansThai")},
              {HB_SCRIPT_DEVANAGARI, file("NotoSansDevanagari")},
              {HB_SCRIPT_BENGALI, file("NotoSansBengali")},
              {HB_SCRIPT_ETHIOPIC, file("NotoSansEthiopic")},
              {HB_SCRIPT_HAN, cjk},
              {HB_SCRIPT_HIRAGANA, cjk},
              {HB_SCRIPT_KATAKANA, cjk},
              {HB_SCRIPT_HANGUL, cjk},
          }};
}

}  // namespace

const std::vector<FontFamily>& fontFamilies() {
  // "sans" must stay first, since the lookup falls back to the front entry. The list lives until
  // the program exits, so references into it can be kept.
  static const std::vector<FontFamily> families = {notoFamily("sans", "Regular"),
                                                   notoFamily("sans-bold", "Bold")};
  return families;
}

const FontFamily& findFontFamily(std::string_view name) {
  for (const FontFamily& family : fontFamilies()) {
    // The match is exact and case-sensitive: "Sans-Bold" finds nothing and ends up with the
    // regular weight.
    if (family.name == name) return family;
  }
  return fontFamilies().front();
}

}  // namespace mervalo
