#include "game/shell/ui_main.h"

#include <algorithm>

#include "engine/scene/image.h"
#include "engine/scene/label.h"
#include "engine/scene/node.h"
#include "engine/services/log_sink.h"
#include "game/data/public.h"
#include "game/services/dialog.h"
#include "game/services/scene_flow.h"
#include "game/services/tips.h"
#include "game/shell/loading.h"
#include "game/shell/ui_level.h"
#include "game/text/text_catalog.h"
#include "game/text/text_names.h"

namespace mervalo {

int UIMain::levelToStart() const {
  const Public& pub = pub_;
  // Before the layouts load, the shipped count stands in for them.
  const int count = pub.LevelInfo.empty() ? kLevelCount : static_cast<int>(pub.LevelInfo.size());
  return std::clamp(pub.localStorage.MaxLevel, 0, count - 1);
}

mervalo::UILevel* UIMain::levelSelect() const {
  return Level ? Level->getComponent<mervalo::UILevel>() : nullptr;
}

void UIMain::start() {
  if (levelSelectReady_) return;
  levelSelectReady_ = true;
  if (auto* select = levelSelect()) {
    select->init();
    select->hide();
  }
}

void UIMain::refreshLanguage() {
  const std::string& key = pub_.Language;
  catalog_.apply(lab_level, text::levelNumber, key, {{"n", std::to_string(levelToStart() + 1)}});
  catalog_.apply(lab_levels, text::menuLevels, key);
  if (auto* select = levelSelect()) catalog_.apply(select->lab_title, text::menuLevels, key);
  changeLogo();
}

void UIMain::changeLogo() {
  if (!Logo) return;
  // An unknown key keeps the picture already shown.
  if (std::string picture = logoPicture(pub_.Language); !picture.empty()) Logo->texture = std::move(picture);
  Logo->setNativeSize();
}

void UIMain::onClick(UIMainButton type) {
  if (!acceptsTaps) return;
  switch (type) {
    case UIMainButton::btn_setting:
      if (tips_.TipsMenu) {
        tips_.TipsMenu->show();
      } else {
        log_.write("Dialog not available: TipsMenu");
      }
      return;
    case UIMainButton::btn_level:
      // The level select opens on the next frame; taps until then are the same press repeated.
      acceptsTaps = false;
      DelayRun(
          [this] {
            acceptsTaps = true;
            if (auto* select = levelSelect()) select->show();
          },
          0);
      return;
    case UIMainButton::btn_start:
      // A player who has cleared every level replays the last one rather than an empty board.
      navigation_.showScene(SceneType::Game, levelToStart());
      return;
  }
}

bool UIMain::back() {
  auto* select = levelSelect();
  if (!select || !select->showing()) return false;
  select->hide();
  return true;
}

}  // namespace mervalo
