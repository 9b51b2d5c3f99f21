// The board controller on the board screen: builds a level's board and clears it again.
#pragma once

#include "engine/scene/component.h"

namespace mervalo {

class LogSink;
class Main;

class GameLayer : public Component {
 public:
  explicit GameLayer(LogSink* log) : log_(log) {}

  Node* child_Game = nullptr;
  Main* _Main = nullptr;
  int LevelIndex = 0;
  int MaxZOrder = 0;

  void init(int level);
  void createCellMap();
  void cleanCellMap();

 private:
  LogSink* log_;
  int CellCount = 0;
  int NowCellCount = 0;
};

}  // namespace mervalo
