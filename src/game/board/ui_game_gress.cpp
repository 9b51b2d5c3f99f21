/*
 * Turns the share of tiles removed into a bar width and up to three stars. Lit stars are
 * recognised by their texture, so there is no separate count to keep in step.
 */
#include "game/board/ui_game_gress.h"

#include <algorithm>

#include "engine/anim/tween.h"
#include "engine/scene/image.h"
#include "engine/scene/node.h"
#include "game/services/sound_player.h"

namespace mervalo {
namespace {

Image* starImage(Node* star) { return star ? star->getComponent<Image>() : nullptr; }

}  // namespace

void UIGameGress::updateProgress(float nowCount) {
  if (nowCount <= 0) {
    if (GressIndex) {
      // A fill still running would go on setting the width after this reset to zero.
      tween::killAll(*GressIndex);
      GressIndex->setSize({0, kHeight});
    }
    for (Node* s : star)
      if (Image* img = starImage(s)) img->texture = star_hide;
    return;
  }
  if (GressIndex) tween::size(*GressIndex, {kFullWidth * std::min(nowCount, 1.0f), kHeight}, kFillSeconds);
  // For example, 0.65 gives two stars; a jump there from 0.2 lights both and plays the sound
  // twice.
  if (nowCount >= 1)
    starShow(3);
  else if (nowCount >= 0.6f)
    starShow(2);
  else if (nowCount >= 0.3f)
    starShow(1);
}

void UIGameGress::starShow(int count) {
  for (int s = 0; s < static_cast<int>(star.size()); ++s) {
    Image* img = starImage(star[static_cast<std::size_t>(s)]);
    // Lit stars are skipped, so they stay lit silently when progress falls but remains above zero.
    if (!img || img->texture == star_show) continue;
    img->texture = star_hide;
    if (s < count) {
      img->texture = star_show;
      sound_.playSound(Sound::Star);
    }
  }
}

int UIGameGress::litStars() const {
  int lit = 0;
  for (Node* s : star)
    if (const Image* img = starImage(s); img && img->texture == star_show) ++lit;
  return lit;
}

}  // namespace mervalo
