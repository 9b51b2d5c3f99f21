// Small layouts for the board tests, written in layout units (x, y of the tile centre).
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/services/log_sink.h"
#include "game/board/board_model.h"
#include "game/data/level_info.h"

namespace mervalo::testing {

inline LevelInfoDataItem slot(int x, int y, int layer, int w = 100, int h = 100) {
  return LevelInfoDataItem{w, h, x, y, layer, 0};
}

// `count` tiles side by side in one layer, none overlapping.
inline LevelInfoRoot flatLayout(int count, int typeCount) {
  LevelInfoRoot root;
  root.TypeCount = typeCount;
  for (int k = 0; k < count; ++k) root.data.push_back(slot(400 + (k % 8) * 120, 300 + (k / 8) * 120, 0));
  return root;
}

inline LevelInfoRoot layout(std::vector<LevelInfoDataItem> slots, int typeCount) {
  return LevelInfoRoot{std::move(slots), typeCount};
}

// First board tile of `picture` that can be tapped, or -1.
inline int pickableOf(const BoardModel& board, int picture) {
  for (int id : board.pickableTiles())
    if (board.tile(id).colorType == picture) return id;
  return -1;
}

inline std::vector<int> trayPictures(const BoardModel& board) {
  std::vector<int> pictures;
  for (int id : board.listFinalCell()) pictures.push_back(board.tile(id).colorType);
  return pictures;
}

// Distinct pictures of the deal, in order of first appearance by slot.
inline std::vector<int> picturesOf(const BoardModel& board) {
  std::vector<int> pictures;
  for (int c : board.dealtPictures())
    if (std::find(pictures.begin(), pictures.end(), c) == pictures.end()) pictures.push_back(c);
  return pictures;
}

inline bool logHas(const MemoryLog& log, const std::string& text) {
  return std::any_of(log.lines().begin(), log.lines().end(),
                     [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

}  // namespace mervalo::testing
