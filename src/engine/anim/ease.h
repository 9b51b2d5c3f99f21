// Easing curves: map linear progress 0..1 to eased progress.
#pragma once

namespace mervalo {

enum class Ease {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InQuint,
  OutQuint,
  InOutQuint,
  OutBack
};

float applyEase(Ease ease, float t);

}  // namespace mervalo
