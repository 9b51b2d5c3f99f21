#include "game/shell/ui_main.h"

#include <algorithm>

#include "engine/scene/image.h"
#include "engine/scene/label.h"
#include "engine/scene/node.h"
#include "engine/services/log_sink.h"
#include "game/data/public.h"
#include "game/services/dialog.h"
#include "game/services/tips.h"
#include "game/shell/loading.h"
#include "game/shell/main.h"
#include "game/shell/ui_level.h"
#include "game/text/text_names.h"

namespace mervalo {

int UIMain::levelToStart() {
  const Public& pub = Public::Instance();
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
    select->_Main = _Main;
    if (!select->UI) select->UI = UI;
    select->init();
    select->hide();
  }
}

void UIMain::RefreshLanguage() {
  if (_Main) {
    const std::string& key = Public::Instance().Language;
    _Main->catalog().apply(lab_level, text::levelNumber, key, {{"n", std::to_string(levelToStart() + 1)}});
    _Main->catalog().apply(lab_levels, text::menuLevels, key);
    if (auto* select = levelSelect()) _Main->catalog().apply(select->lab_title, text::menuLevels, key);
  }
  ChangeLogo();
}

void UIMain::ChangeLogo() {
  if (!Logo) return;
  // An unknown key keeps the picture already shown.
  if (std::string picture = logoPicture(Public::Instance().Language); !picture.empty())
    Logo->texture = std::move(picture);
  Logo->setNativeSize();
}

void UIMain::onClick(UIMainButton type) {
  if (!isTouch) return;
  switch (type) {
    case UIMainButton::btn_setting: {
      Node* host = Tips ? Tips : (_Main ? _Main->Tips : nullptr);
      mervalo::Tips* tips = host ? host->getComponent<mervalo::Tips>() : nullptr;
      if (tips && tips->TipsMenu) {
        tips->TipsMenu->show();
      } else if (_Main) {
        _Main->context().log->write("Dialog not available: TipsMenu");
      }
      return;
    }
    case UIMainButton::btn_level:
      // The level select opens on the next frame; taps until then are the same press repeated.
      isTouch = false;
      DelayRun(
          [this] {
            isTouch = true;
            if (auto* select = levelSelect()) select->show();
          },
          0);
      return;
    case UIMainButton::btn_start:
      // A player who has cleared every level replays the last one rather than an empty board.
      if (_Main) _Main->ShowScene(SceneType::Game, levelToStart());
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
