#include "game/board/game_mgr_view.h"

#include "engine/scene/image.h"
#include "engine/scene/node.h"
#include "game/board/game_layer.h"
#include "game/shell/view_kit.h"

namespace mervalo {

Node& buildGameMgr(Node& parent, LogSink* log) {
  Node& screen = ui::fill(parent, "GameMgr");
  GameLayer& layer = screen.addComponent<GameLayer>(log);
  ui::image(screen, "Board", {0, 115}, {1060, 1180}, "art/ui/board.png").raycastTarget = false;
  ui::image(screen, "CellFinalGress", {0, -557}, {880, 160}, "art/ui/tray.png").raycastTarget = false;
  layer.child_Game = &ui::node(screen, "child_Game", {0, 0}, {1080, 1920});
  screen.setActive(false);
  return screen;
}

}  // namespace mervalo
