// The line order of Arabic-script paragraphs on FriBidi, in the bidi algorithm's order of steps: levels and
// letter forms (joining, presentation forms, lam-alef ligatures) for the whole paragraph in reading order,
// then each line that the layout broke reordered on its own (rules L1 to L3), so it draws left to right as
// it stands, as the shaper once drew the whole text. It takes the paragraphs of the game's shaper (they
// hold its right-to-left isolate); other text is left to the rasterizer, which draws shaped text stored in
// drawing order (presentation forms) as it stands, and orders other lines with FriBidi and shapes them with
// HarfBuzz.
#pragma once

#include "engine/text/line_order.h"

namespace mervalo {

class FribidiLineOrder final : public LineOrder {
 public:
  std::optional<std::vector<OrderedLine>> orderLines(std::string_view paragraph,
                                                     const std::vector<ByteSpan>& lines) const override;
};

}  // namespace mervalo
