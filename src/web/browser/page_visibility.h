// The page's visibilitychange, as it happens. A hidden tab gets no frames, so what SDL queues for it as a
// window event would be seen only when the tab shows again: the shell pauses the game at once instead.
#pragma once

#include <functional>

namespace mervalo {

class PageVisibility {
 public:
  // `changed(hidden)` is called on each change, between frames.
  explicit PageVisibility(std::function<void(bool hidden)> changed);
  ~PageVisibility();
  PageVisibility(const PageVisibility&) = delete;
  PageVisibility& operator=(const PageVisibility&) = delete;

  static bool hiddenNow();

 private:
  std::function<void(bool hidden)> changed_;
};

}  // namespace mervalo
