#include "game/shell/ui_main.h"

#include <algorithm>

#include "engine/scene/image.h"
#include "engine/scene/label.h"
#include "engine/scene/node.h"
#include "engine/services/log_sink.h"
#include "game/data/public.h"
#include "game/shell/main.h"
#include "game/text/level_word.h"

namespace mervalo {

void UIMain::RefreshLanguage() {
  const int n = Public::Instance().localStorage.MaxLevel + 1;
  if (lab_level) {
    if (auto word = levelWord(Public::Instance().Language))
      lab_level->setText(std::string(*word) + std::to_string(n));
  }
  ChangeLogo();
}

void UIMain::ChangeLogo() {
  if (Logo) Logo->setNativeSize();
}

void UIMain::onClick(const std::string& type) {
  if (!isTouch) return;
  if (type == "btn_setting") {
    if (_Main && _Main->context().log) _Main->context().log->write("Dialog not available: TipsMenu");
  } else if (type == "btn_level") {
    isTouch = false;
    DelayRun([this] { isTouch = true; }, 0);
  } else if (type == "btn_start") {
    // A player who has cleared every level replays the last one rather than an empty board.
    const Public& pub = Public::Instance();
    const int last = static_cast<int>(pub.LevelInfo.size()) - 1;
    if (_Main) _Main->ShowScene("Game", std::max(0, std::min(pub.localStorage.MaxLevel, last)));
  }
}

}  // namespace mervalo
