#include "game/board/game_layer.h"

#include <string>

#include "engine/services/log_sink.h"

namespace mervalo {

void GameLayer::init(int level) {
  LevelIndex = level;
  if (log_) log_->write("Now Level " + std::to_string(level));
  CellCount = NowCellCount = MaxZOrder = 0;
  createCellMap();
}

// The deal and the tiles arrive with the board itself.
void GameLayer::createCellMap() {}

void GameLayer::cleanCellMap() { CellCount = NowCellCount = 0; }

}  // namespace mervalo
