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
#include "game/text/text_catalog.h"
#include "game/text/text_names.h"

namespace mervalo {

void TipsResult::show() {
  open();
  refreshTexts();
  if (_ParticleManager) _ParticleManager->play();
}

void TipsResult::refreshTexts() {
  if (!catalog) return;
  const Public& pub = Public::Instance();
  const std::string& key = pub.Language;
  // The count is read before the win raises MaxLevel, as the board calls show first.
  const int left = 5 - (pub.localStorage.MaxLevel + 1) % 5;
  catalog->apply(lab_title, text::resultTitle, key);
  catalog->apply(lab_str, text::resultLevelsLeft, key, {{"n", std::to_string(left)}});
  catalog->apply(lab_text, text::resultTap, key);
  catalog->apply(lab_next, text::resultNext, key);
  catalog->apply(lab_home, text::resultHome, key);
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
  Node& dialog = ui::dialogFrame(host, "TipsResult", {0, 40}, {780, 860}, "Well done!", 58);
  TipsResult& result = dialog.addComponent<TipsResult>();
  result.lab_title = dialog.find("Ribbon/Text")->getComponent<Label>();
  if (Node* confetti = host.parent() ? host.parent()->find("ParticleManager") : nullptr) {
    result._ParticleManager = confetti->getComponent<ParticleManager>();
  }

  const float xs[] = {-210, 0, 210};
  const float ys[] = {200, 230, 200};
  const float sizes[] = {150, 190, 150};
  for (int s = 0; s < 3; ++s)
    ui::image(dialog, "star" + std::to_string(s), {xs[s], ys[s]}, {sizes[s], sizes[s]},
              "art/ui/star_large_on.png")
        .raycastTarget = false;

  result.lab_str = &ui::label(dialog, "lab_str", {0, 70}, {740, 60}, "4 levels left to get more", 32,
                              ui::kInk, HAlign::Center, false);
  Button& next = ui::button(dialog, "btn_next", {0, -60}, {520, 150}, "art/ui/button_large_green_normal.png",
                            "Next", 60);
  result.lab_next = next.node().find("Text")->getComponent<Label>();
  next.onClick.add([&result] { result.btn_continue(); });
  result.btn_next = &next.node();
  Button& home = ui::button(dialog, "btn_home", {0, -215}, {340, 120}, "art/ui/button_medium_blue_normal.png",
                            "Home", 48);
  result.lab_home = home.node().find("Text")->getComponent<Label>();
  result.lab_text = &ui::label(dialog, "lab_text", {0, -330}, {700, 50}, "Tap to continue", 34, ui::kInk,
                               HAlign::Center, false);
  home.onClick.add([&result] { result.btn_back(); });
  result.btn_home = &home.node();
  return result;
}

}  // namespace mervalo
