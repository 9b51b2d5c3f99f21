// The page dots' handler: a dot's tap jumps the pager to its page.
#pragma once

#include "engine/scene/component.h"
#include "game/shell/page_view.h"

namespace mervalo {

class PageControll : public Component {
 public:
  PageView* pageView = nullptr;

  void onClick(int index) {
    if (pageView) pageView->pageTo(index);
  }
};

}  // namespace mervalo
