// One tile on the board or in the tray: its picture, layer and slot, press feedback, and its removal.
#pragma once

#include <array>
#include <string>

#include "engine/anim/tween.h"
#include "engine/core/geometry.h"
#include "engine/scene/component.h"

namespace mervalo {

class GameLayer;
class Image;

// Grey of a covered tile (116/255 on every channel).
inline constexpr Color kCoveredColor{116.0f / 255, 116.0f / 255, 116.0f / 255, 1};

class CellMgr : public Cloneable<CellMgr> {
 public:
  static constexpr int kPictureCount = 20;

  CellMgr();
  // A clone starts fresh: the board wires it, and its image is looked up when it is enabled.
  CellMgr(const CellMgr& other);

  // The pictures' paths, one table for every tile: a board clones its tiles from one, and a copy of the
  // paths in each was most of what a level's start spent building a large board.
  using PictureList = std::array<std::string, kPictureCount>;
  static const PictureList& pictures();

  float bonus = 0.1f;
  GameLayer* _gameLayer = nullptr;
  const PictureList& sprList = pictures();
  int zOrder = 0;
  Image* image = nullptr;    // the tile face
  Image* picture = nullptr;  // the picture drawn on the face
  bool takeable = true;
  int colorType = 0;
  int i = 0;
  int j = 0;
  Vec2 initPos;
  Vec2 initSize;
  int tileId = -1;  // the layout slot, as the board model names the tile

  // The running movement and size tweens, so a removal can finish them.
  Tween moveTween;
  Tween shiftTween;
  Tween sizeTween;
  bool onBoard = true;  // false once it left for the tray

  void init(int color, int _i, int _j);
  // Shows picture `colorType` and the covered grey (or white).
  void refreshLook(bool covered);
  void restoreSiblingIndex();
  // Shrinks the tile away after `time` - 0.1 s and destroys it.
  void vanish(float time);

  void onEnable() override;
  unsigned pointerHandlers() const override { return kHandlesPress; }
  void onPointerDown(const PointerEvent& event) override;
  void onPointerUp(const PointerEvent& event) override;

 private:
  Vec2 scale{1, 1};
  bool pressed_ = false;
};

}  // namespace mervalo
