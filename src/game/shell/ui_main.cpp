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
#include "game/text/text_names.h"

namespace mervalo {

int UIMain::levelToStart() {
  const Public& pub = Public::Instance();
  // Before the layouts load, the shipped count stands in for them.
  const int count = pub.LevelInfo.empty() ? kLevelCount : static_cast<int>(pub.LevelInfo.size());
  return std::clamp(pub.localStorage.MaxLevel, 0, count - 1);
}

void UIMain::RefreshLanguage() {
  if (_Main) {
    const std::string& key = Public::Instance().Language;
    _Main->catalog().apply(lab_level, text::levelNumber, key, {{"n", std::to_string(levelToStart() + 1)}});
    _Main->catalog().apply(lab_levels, text::menuLevels, key);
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
    case UIMainButton::btn_setting:
      if (auto* host = Tips ? Tips->getComponent<mervalo::Tips>() : nullptr; host && host->TipsMenu)
        host->TipsMenu->show();
      else if (_Main)
        _Main->context().log->write("Dialog not available: TipsMenu");
      return;
    case UIMainButton::btn_level:
      isTouch = false;
      DelayRun([this] { isTouch = true; }, 0);
      return;
    case UIMainButton::btn_start:
      // A player who has cleared every level replays the last one rather than an empty board.
      if (_Main) _Main->ShowScene(SceneType::Game, levelToStart());
      return;
  }
}

}  // namespace mervalo
