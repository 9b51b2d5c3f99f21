/*
 * Gives a tile its look, its drawing order among its siblings and its reaction to a press.
 * Enabling looks up the images that refreshLook() tints, so it has to come before init() for the
 * picture to show. A press only enlarges the tile; the release hands layer and slot to the game
 * layer, which carries out the move.
 */
#include "game/board/cell_mgr.h"

#include <utility>

#include "engine/scene/image.h"
#include "engine/scene/node.h"
#include "game/board/game_layer.h"
#include "game/services/sound_player.h"

namespace mervalo {
namespace {

// Board tiles by layer (highest layer number first), then everything in the tray above them.
int drawRank(const Node& node) {
  const auto* cell = node.getComponent<CellMgr>();
  if (!cell) return -1;
  return cell->onBoard ? 3 - cell->zOrder : 4;
}

}  // namespace

const CellMgr::PictureList& CellMgr::pictures() {
  // Built once, on the first call; picture 7 gives "art/tiles/tile_07.png".
  static const PictureList list = [] {
    PictureList made;
    for (int k = 0; k < kPictureCount; ++k) {
      const std::string n = std::to_string(k);
      made[static_cast<std::size_t>(k)] = "art/tiles/tile_" + std::string(k < 10 ? "0" : "") + n + ".png";
    }
    return made;
  }();
  return list;
}

CellMgr::CellMgr() = default;

CellMgr::CellMgr(const CellMgr& other) : Cloneable<CellMgr>(other), bonus(other.bonus) {}

void CellMgr::onEnable() {
  scale = node().localScale();
  image = node().getComponent<Image>();
  if (Node* child = node().find("Picture")) picture = child->getComponent<Image>();
}

void CellMgr::init(int color, int _i, int _j) {
  colorType = color;
  i = _i;
  j = _j;
  // Reads takeable, so the caller sets that before init().
  refreshLook(!takeable);
}

void CellMgr::refreshLook(bool covered) {
  const Color tint = covered ? kCoveredColor : Color{};
  if (image) image->color = tint;
  if (picture) {
    picture->color = tint;
    // A picture number outside the table keeps the texture as it was.
    if (colorType >= 0 && colorType < kPictureCount)
      picture->texture = sprList[static_cast<std::size_t>(colorType)];
  }
}

// Moves the tile just before the first sibling of higher rank, or to the end when there is none.
void CellMgr::restoreSiblingIndex() {
  Node* parent = node().parent();
  if (!parent) return;
  const int mine = drawRank(node());
  const int at = node().siblingIndex();
  for (int k = 0; k < parent->childCount(); ++k) {
    Node* other = parent->child(k);
    if (other == &node() || drawRank(*other) <= mine) continue;
    // Leaving its old place moves later siblings down by one: from 1, with the higher one at 4,
    // the target is 3.
    node().setSiblingIndex(k > at ? k - 1 : k);
    return;
  }
  node().setAsLastSibling();
}

void CellMgr::vanish(float time) {
  DelayRun(
      [this, time] {
        // Running tweens are finished first, so none of them still moves or resizes the tile while
        // it shrinks.
        moveTween.Complete();
        shiftTween.Complete();
        sizeTween.Complete();
        tween::scale(node(), 0.0f, time - 0.1f).onComplete([this] { node().destroy(); });
      },
      time - 0.1f);
}

void CellMgr::onPointerDown(const PointerEvent&) {
  if (!takeable) return;
  pressed_ = true;
  if (_gameLayer) _gameLayer->sound().playSound(Sound::btn_select);
  node().setLocalScale(scale + Vec2{bonus, bonus});
}

// A release picks the tile wherever the pointer is then.
void CellMgr::onPointerUp(const PointerEvent&) {
  if (!std::exchange(pressed_, false)) return;
  node().setLocalScale(scale);
  // Takeable is tested again, as it may have changed since the press.
  if (takeable && _gameLayer) _gameLayer->eventCellTouch(i, j);
}

}  // namespace mervalo
