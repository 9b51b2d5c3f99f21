// The page dots' handler: a dot's tap jumps the pager to its page.
#pragma once

#include "engine/scene/component.h"
#include "game/shell/page_view.h"

namespace mervalo {

class PageControl : public Component {
 public:
  // The pager of the same level select, which lives as long as the dots.
  explicit PageControl(PageView& pager) : pager_(pager) {}

  void onClick(int index) { pager_.pageTo(index); }

 private:
  PageView& pager_;
};

}  // namespace mervalo
