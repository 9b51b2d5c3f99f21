#include "game/economy/tips_result.h"

#include "engine/scene/button.h"
#include "engine/scene/image.h"
#include "engine/scene/label.h"
#include "engine/scene/node.h"
#include "game/board/game_layer.h"
#include "game/data/public.h"
#include "game/services/particle_manager.h"
#include "game/services/scene_flow.h"
#include "game/services/view_kit.h"

namespace mervalo {

void TipsResult::show() {
  open();
  if (_ParticleManager) _ParticleManager->play();
}

void TipsResult::btn_continue() {
  hide();
  if (!_GameLayer) return;
  // After the last level there is no next one: home instead of an empty board.
  if (_GameLayer->LevelIndex >= static_cast<int>(Public::Instance().LevelInfo.size())) {
    _GameLayer->backToMenu();
    return;
  }
  _GameLayer->cleanCellMap();
  if (_GameLayer->_Main) _GameLayer->_Main->ShowScene(SceneType::Game, _GameLayer->LevelIndex);
}

void TipsResult::btn_back() {
  hide();
  if (_GameLayer) _GameLayer->backToMenu();
}

void TipsResult::close() { btn_continue(); }

TipsResult& buildTipsResult(Node& host) {
  Node& dialog = ui::dialogFrame(host, "TipsResult", {0, 40}, {780, 760}, "Well done!", 58);
  TipsResult& result = dialog.addComponent<TipsResult>();
  if (Node* confetti = host.parent() ? host.parent()->find("ParticleManager") : nullptr) {
    result._ParticleManager = confetti->getComponent<ParticleManager>();
  }

  const float xs[] = {-210, 0, 210};
  const float ys[] = {150, 180, 150};
  const float sizes[] = {150, 190, 150};
  for (int s = 0; s < 3; ++s)
    ui::image(dialog, "star" + std::to_string(s), {xs[s], ys[s]}, {sizes[s], sizes[s]},
              "art/ui/star_large_on.png")
        .raycastTarget = false;

  Button& next = ui::button(dialog, "btn_next", {0, -90}, {520, 150}, "art/ui/button_large_green_normal.png",
                            "Next", 60);
  next.onClick.add([&result] { result.btn_continue(); });
  result.btn_next = &next.node();
  Button& home = ui::button(dialog, "btn_home", {0, -255}, {340, 120}, "art/ui/button_medium_blue_normal.png",
                            "Home", 48);
  home.onClick.add([&result] { result.btn_back(); });
  result.btn_home = &home.node();
  return result;
}

}  // namespace mervalo
