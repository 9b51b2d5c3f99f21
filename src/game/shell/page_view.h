// The level select's pager: the scroll view on the same node drags the strip of pages; on release the
// strip glides to the nearest page and the page dots follow. The rules are PageSnap's; this is the façade
// over the scroll view and the dots.
#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "game/shell/page_snap.h"

namespace mervalo {

class ScrollRect;

class PageView : public Component {
 public:
  ScrollRect* rect = nullptr;  // the scroll view on this node, found at set-up
  Node* content = nullptr;     // the strip; each child is one page
  Node* toggleList = nullptr;  // the dots, one per page: child 0 the plain look, child 1 the current page's
  float smoothing = 4;
  float sensitivity = 0;

  void start() override { setUp(); }
  void update(float dt) override;

  // Jumps to page `index` at once and moves the dot highlight.
  void pageTo(int index);
  void setPageIndex(int index);
  void highlightDot(int index);
  // One page forward (+1) or back (-1) with a glide, for the wheel and the arrow keys.
  void turn(int direction);

  // The page shown by the dots.
  int nowPageIndex() const { return nowPageIndex_; }
  int currentPageIndex() const { return currentPageIndex_; }
  const std::vector<float>& posList() const { return snap_.positions(); }
  bool isDrag() const { return snap_.dragging(); }

 private:
  // Sizes the strip and finds the page positions, once; the first jump may come before the first frame.
  void setUp();
  void showDot(int index, bool current);

  PageSnap snap_;
  bool setUp_ = false;
  int currentPageIndex_ = -1;
  int nowPageIndex_ = 0;
};

}  // namespace mervalo
