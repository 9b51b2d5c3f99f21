#include "engine/text/fit_text.h"

#include <cmath>

namespace mervalo {

FittedText fitText(TextRasterizer& rasterizer, std::string_view utf8, const TextStyle& style, Vec2 box,
                   float floor) {
  FittedText fitted{layoutText(rasterizer, utf8, style, box), style.font.size};
  if (!fitted.layout.overflow || floor <= 0 || floor >= style.font.size) return fitted;

  // Whole sizes only: a text that changes every second (a countdown) then keeps to a few sizes, and each
  // size's glyphs are drawn once.
  const auto at = [&](float size) {
    TextStyle smaller = style;
    smaller.font.size = size;
    return FittedText{layoutText(rasterizer, utf8, smaller, box), size};
  };
  int low = static_cast<int>(std::ceil(floor));
  int high = static_cast<int>(std::ceil(style.font.size)) - 1;
  FittedText best = at(static_cast<float>(low));
  if (best.layout.overflow || low >= high) return best;
  // Narrower with every size down, so the largest that fits is found by halving.
  while (low < high) {
    const int middle = low + (high - low + 1) / 2;
    FittedText tried = at(static_cast<float>(middle));
    if (tried.layout.overflow) {
      high = middle - 1;
    } else {
      low = middle;
      best = std::move(tried);
    }
  }
  return best;
}

}  // namespace mervalo
