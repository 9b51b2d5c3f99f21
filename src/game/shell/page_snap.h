// The level select's paging rules with no nodes: where each page sits on the strip (0 = first page,
// 1 = last), which page a released drag settles on, and the glide that carries the strip there.
#pragma once

#include <optional>
#include <vector>

namespace mervalo {

// Page i of n at i / (n - 1); one page sits at 0, none gives an empty list.
std::vector<float> pagePositions(int pageCount);
// The page whose position is nearest to `position`; on a tie the lower page wins. -1 with no pages.
int nearestPage(const std::vector<float>& positions, float position);
// Where a release at `position` carries the strip after a drag that began at `dragStart`: the drag's
// length again times `sensitivity` beyond it, kept on the strip.
float flingPosition(float position, float dragStart, float sensitivity);

class PageSnap {
 public:
  struct Settings {
    float smoothing = 4;    // glide speed: the glide lands after 1 / smoothing seconds
    float sensitivity = 0;  // fling factor at the end of a drag
  };

  PageSnap() = default;
  PageSnap(int pageCount, Settings settings) : positions_(pagePositions(pageCount)), settings_(settings) {}

  const std::vector<float>& positions() const { return positions_; }
  bool dragging() const { return dragging_; }
  bool gliding() const { return !dragging_ && !resting_; }
  // The page last settled on; -1 before the first.
  int currentPage() const { return current_; }
  float target() const { return target_; }

  void beginDrag(float position);
  // The page the release settles on; the glide towards it starts.
  int endDrag(float position);
  // A glide to `page` from wherever the strip is (a page turned by key or wheel). False for no such page.
  bool glideTo(int page);
  // One frame of the glide: the strip's new position, or nothing while resting or dragging.
  std::optional<float> step(float position, float dt);
  // Jumps to `page` at once: the position to set, or nothing for no such page. Any glide ends here, or
  // it would pull the strip back to the page it was heading for.
  std::optional<float> jump(int page);

 private:
  // The glide towards `page`, from wherever the strip is.
  void startGlide(int page);

  std::vector<float> positions_;
  Settings settings_;
  bool dragging_ = false;
  bool resting_ = true;
  int current_ = -1;
  float target_ = 0;
  float elapsed_ = 0;
  float dragStart_ = 0;
};

}  // namespace mervalo
