/*
 * Feeds the scroll view's drag events to the paging rules, writes the positions they return back
 * to the scroll view and moves the dots along. setUp runs on start or on the first pageTo or turn,
 * whichever comes first. From then on update carries a glide frame by frame, while pageTo sets the
 * position directly.
 */
#include "game/shell/page_view.h"

#include "engine/scene/node.h"
#include "engine/scene/scroll_rect.h"

namespace mervalo {

void PageView::setUp() {
  if (setUp_) return;
  setUp_ = true;
  rect = node().getComponent<ScrollRect>();
  if (!content && rect) content = rect->content;
  if (!content) return;
  const Vec2 view = node().size();
  const int pages = content->childCount();
  content->setSize({view.x * static_cast<float>(pages), view.y});
  // The page count, smoothing and sensitivity are read here once, so the pages must already hang
  // under the strip and later changes to these fields do not reach snap_.
  snap_ = PageSnap(pages, {smoothing, sensitivity});
  if (!rect) return;
  rect->onBeginDragEvent.add([this](const PointerEvent&) { snap_.beginDrag(rect->normalizedPosition()); });
  rect->onEndDragEvent.add([this](const PointerEvent&) {
    const int page = snap_.endDrag(rect->normalizedPosition());
    if (page < 0) return;
    setPageIndex(page);
    highlightDot(page);
  });
}

void PageView::update(float dt) {
  if (!rect) return;
  if (auto position = snap_.step(rect->normalizedPosition(), dt)) rect->setNormalizedPosition(*position);
}

void PageView::pageTo(int index) {
  setUp();
  if (auto position = snap_.jump(index)) {
    if (rect) rect->setNormalizedPosition(*position);
    setPageIndex(index);
  }
  highlightDot(index);
}

void PageView::setPageIndex(int index) {
  if (currentPageIndex_ != index) currentPageIndex_ = index;
}

void PageView::highlightDot(int index) {
  // The old dot goes dark first, so highlighting the same index again still ends with it lit.
  showDot(nowPageIndex_, false);
  nowPageIndex_ = index;
  showDot(index, true);
}

void PageView::turn(int direction) {
  setUp();
  // Repeated turns before the glide lands go on from the page it is heading for.
  const int from = snap_.currentPage() < 0 ? nowPageIndex_ : snap_.currentPage();
  const int page = from + (direction > 0 ? 1 : -1);
  // Past either end, or during a drag, the glide is refused and the dots stay as they are.
  if (!snap_.glideTo(page)) return;
  setPageIndex(page);
  highlightDot(page);
}

void PageView::showDot(int index, bool current) {
  Node* dot = toggleList ? toggleList->child(index) : nullptr;
  if (!dot || dot->childCount() < 2) return;
  dot->child(0)->setActive(!current);
  dot->child(1)->setActive(current);
}

}  // namespace mervalo
