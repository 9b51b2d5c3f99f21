/*
 * Builds a shuffled list of pictures in triples, drawing the distinct pictures first and the
 * repeats afterwards.
 */
#include "game/board/board_deal.h"

#include "game/board/board_random.h"

namespace mervalo {

std::vector<int> dealColorType(Random& random, int slotCount, int typeCount) {
  // No draw could satisfy these (an endless redraw, or an extra triple taken from an empty list).
  if (typeCount < 1 || typeCount > kMaxPicture + 1) return {};
  std::vector<int> chosen;
  for (int n = 0; n < typeCount; ++n)
    chosen.push_back(static_cast<int>(drawRandomRemove(random, 0, kMaxPicture, -1, &chosen)));

  const int s = typeCount;
  const int t = slotCount / 3;
  // With 30 slots and 4 pictures, t is 10, so 6 extra triples are added.
  if (s < t) {
    std::vector<int> used;
    for (int n = 0; n < t - s; ++n) {
      const int r = static_cast<int>(drawRandomRemove(random, 0, static_cast<float>(s - 1), -1, &used));
      used.push_back(r);
      chosen.push_back(chosen[r]);
      // Once each picture has had an extra triple, all of them may be drawn again.
      if (static_cast<int>(used.size()) == s) used.clear();
    }
  }

  std::vector<int> colorType;
  colorType.reserve(chosen.size() * 3);
  for (int picture : chosen) colorType.insert(colorType.end(), 3, picture);
  shuffleList(random, colorType);
  return colorType;
}

}  // namespace mervalo
