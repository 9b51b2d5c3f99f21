/*
 * Works out which page a drag, a turn or a jump ends on and gives the strip position for the
 * caller to apply. A drag runs from beginDrag to endDrag, which matches the flung release point to
 * the nearest page; endDrag and glideTo both arm the glide through startGlide. step then moves the
 * strip frame by frame until it rests, while jump rests on the page at once.
 */
#include "game/shell/page_snap.h"

#include <algorithm>
#include <cmath>

namespace mervalo {

std::vector<float> pagePositions(int pageCount) {
  std::vector<float> out;
  if (pageCount <= 0) return out;
  // One page would make the division below 0 / 0.
  if (pageCount == 1) return {0.0f};
  out.reserve(static_cast<std::size_t>(pageCount));
  for (int i = 0; i < pageCount; ++i)
    out.push_back(static_cast<float>(i) / static_cast<float>(pageCount - 1));
  return out;
}

int nearestPage(const std::vector<float>& positions, float position) {
  if (positions.empty()) return -1;
  int best = 0;
  float bestDistance = std::abs(positions[0] - position);
  for (std::size_t i = 1; i < positions.size(); ++i) {
    const float distance = std::abs(positions[i] - position);
    if (distance < bestDistance) {
      best = static_cast<int>(i);
      bestDistance = distance;
    }
  }
  return best;
}

float flingPosition(float position, float dragStart, float sensitivity) {
  // With sensitivity 1, a drag from 0.25 to 0.30 aims at 0.35.
  return std::clamp(position + (position - dragStart) * sensitivity, 0.0f, 1.0f);
}

void PageSnap::beginDrag(float position) {
  dragging_ = true;
  dragStart_ = position;
}

void PageSnap::startGlide(int page) {
  current_ = page;
  target_ = positions_[static_cast<std::size_t>(page)];
  elapsed_ = 0;
  resting_ = false;
}

int PageSnap::endDrag(float position) {
  const int page = nearestPage(positions_, flingPosition(position, dragStart_, settings_.sensitivity));
  dragging_ = false;
  // With no pages, startGlide would index the empty list with -1.
  if (page < 0) return page;
  startGlide(page);
  return page;
}

bool PageSnap::glideTo(int page) {
  if (page < 0 || page >= static_cast<int>(positions_.size()) || dragging_) return false;
  startGlide(page);
  return true;
}

std::optional<float> PageSnap::step(float position, float dt) {
  if (dragging_ || resting_) return std::nullopt;
  elapsed_ += dt;
  const float t = elapsed_ * settings_.smoothing;
  if (t >= 1) {
    resting_ = true;
    return target_;
  }
  const float k = std::clamp(t, 0.0f, 1.0f);
  // The share k grows with time and applies to the distance still left. With smoothing 4 and
  // frames of 0.05 s, a glide from 0 to 1 reaches 0.2, then 0.2 + 0.8 * 0.4 = 0.52.
  return position + (target_ - position) * k;
}

std::optional<float> PageSnap::jump(int page) {
  if (page < 0 || page >= static_cast<int>(positions_.size())) return std::nullopt;
  current_ = page;
  target_ = positions_[static_cast<std::size_t>(page)];
  resting_ = true;
  return target_;
}

}  // namespace mervalo
