#include "platform/text/font_families.h"

namespace mervalo {

namespace {

FontFamily notoFamily(std::string name, const std::string& weight) {
  const auto file = [&](const char* stem) { return std::string(stem) + "-" + weight + ".ttf"; };
  // Han, kana and Hangul would go here once a CJK font ships with the game.
  return {std::move(name),
          file("NotoSans"),
          {
              {HB_SCRIPT_ARABIC, file("NotoSansArabic")},
              {HB_SCRIPT_HEBREW, file("NotoSansHebrew")},
              {HB_SCRIPT_THAI, file("NotoSansThai")},
              {HB_SCRIPT_DEVANAGARI, file("NotoSansDevanagari")},
          }};
}

}  // namespace

const std::vector<FontFamily>& fontFamilies() {
  static const std::vector<FontFamily> families = {notoFamily("sans", "Regular"),
                                                   notoFamily("sans-bold", "Bold")};
  return families;
}

const FontFamily& findFontFamily(std::string_view name) {
  for (const FontFamily& family : fontFamilies()) {
    if (family.name == name) return family;
  }
  return fontFamilies().front();
}

}  // namespace mervalo
