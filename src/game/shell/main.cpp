#include "game/shell/main.h"

#include "engine/scene/label.h"
#include "engine/scene/node.h"
#include "engine/services/log_sink.h"
#include "game/board/game_layer.h"
#include "game/board/layout_rules.h"
#include "game/bridge/cross_android_object.h"
#include "game/data/public.h"
#include "game/data/read_json.h"
#include "game/economy/main_bg.h"
#include "game/economy/tips_no_spirit.h"
#include "game/menus/tips_text.h"
#include "game/services/dialog.h"
#include "game/services/sound_manager.h"
#include "game/services/tips.h"
#include "game/shell/level_refused_view.h"
#include "game/shell/loading.h"
#include "game/shell/startup_error_view.h"
#include "game/shell/ui_main.h"

namespace mervalo {
namespace {

constexpr float kStepSeconds = 2.0f;
constexpr float kStepProgress[] = {0.5f, 0.6f, 0.8f, 0.9f, 0.95f};

}  // namespace

Main::Main(GameContext context)
    : context_(std::move(context)), catalog_(Public::Instance().TextInfo, context_.shaper) {}

void Main::start() {
  // The loading screen's own texts come from the catalog, so it is read before anything is shown.
  if (auto error = ReadJSON::Instance().GetTextInfo()) {
    failStartup(*error);
    return;
  }
  if (_Loading) {
    _Loading->node().setActive(true);
    _Loading->UpdateGress(0.3f);
    _Loading->ChangeLogo();
  }
  DelayRun([this] { UpdateLoading(0); }, 0);
}

void Main::UpdateLoading(int index) {
  bool ok = true;
  switch (index) {
    case 0:
      getLocalStore();
      ok = !startupError_;
      // Sounds are read once the loading screen shows, not before its first frame.
      SoundManager::Instance()->loadClips();
      break;
    case 1:
      ok = loadLayouts(1, 50);
      break;
    case 2:
      ok = loadLayouts(51, 100);
      break;
    case 3:
      ok = loadLayouts(101, 300);
      break;
    case 4:
      CreateGameLayer();
      CreateUIMain();
      ShowScene(SceneType::Main, 0);
      RefreshTitleInfo();
      if (Tips) Tips->setAsLastSibling();
      if (TipsText) TipsText->setAsLastSibling();
      // The loading screen still covers the new screens until it closes.
      if (_Loading) _Loading->node().setAsLastSibling();
      break;
    case 5:
      if (!Public::Instance().isAFSuccess) {
        if (auto* bridge = CrossAndroidObject::Instance())
          bridge->LogEventWithVersionCode("_loading_timeout");
      }
      if (_Loading) _Loading->close();
      return;
    default:
      return;
  }
  if (!ok) return;  // start-up stops on broken shipped data; the error screen says why
  if (_Loading) _Loading->UpdateGress(kStepProgress[index]);
  DelayRun([this, next = index + 1] { UpdateLoading(next); }, kStepSeconds);
}

bool Main::loadLayouts(int first, int last) {
  for (int n = first; n <= last; ++n) {
    if (auto error = ReadJSON::Instance().GetJsonInfo("JSON/" + std::to_string(n))) {
      failStartup(*error);
      return false;
    }
  }
  return true;
}

void Main::failStartup(const LoadError& error) {
  startupError_ = error.message();
  context_.log->write("Start-up stopped, shipped data is damaged: " + *startupError_);
  showStartupError(node(), *startupError_);
}

void Main::getLocalStore() {
  if (auto error = ReadJSON::Instance().GetMoneyInfo()) {
    failStartup(*error);
    return;
  }
  getDate();
  Public::Instance().record().load();
}

void Main::getDate() { Public::Instance().record().applyDailyAllowance(context_.today); }

void Main::placeScreen(Node& screen) {
  RectTransform& rect = screen.rectTransform();
  rect.sizeDelta = {0, 0};
  screen.setLocalPosition({0, 0});
  screen.setLocalScale(1.0f);
}

void Main::CreateGameLayer() {
  if (!GameMgrTemplate || GameMgr) return;
  GameMgr = &GameMgrTemplate(node());
  placeScreen(*GameMgr);
}

void Main::CreateUIMain() {
  if (!UIMainTemplate || UIMain) return;
  UIMain = &UIMainTemplate(node());
  placeScreen(*UIMain);
}

GameLayer* Main::gameLayer() const { return GameMgr ? GameMgr->getComponent<GameLayer>() : nullptr; }

mervalo::UIMain* Main::uiMain() const { return UIMain ? UIMain->getComponent<mervalo::UIMain>() : nullptr; }

void Main::ShowScene(SceneType type, int Level) {
  if (type == SceneType::Main) {
    if (UIMain) UIMain->setActive(true);
    if (auto* menu = uiMain()) menu->RefreshLanguage();
    if (GameMgr) GameMgr->setActive(false);
    return;
  }
  if (!levelCanStart(Level)) return;
  spendSpirit([this, Level] {
    // A level started from the level select comes back to the menu, not to the level select.
    if (auto* menu = uiMain()) menu->back();
    if (UIMain) UIMain->setActive(false);
    if (GameMgr) GameMgr->setActive(true);
    if (auto* layer = gameLayer()) layer->init(Level);
  });
}

void Main::spendSpirit(std::function<void()> then) {
  if (!_MainBG) {
    then();
    return;
  }
  if (Public::Instance().localStorage.Spirit > 0) {
    _MainBG->addSpirit(-1, nullptr);
    then();
    return;
  }
  // The dialog grants energy before it answers; the unit this start costs is spent from that.
  _MainBG->addSpirit(-1, [this, then = std::move(then)] {
    if (_MainBG) _MainBG->addSpirit(-1, nullptr);
    then();
  });
}

// Checked before any energy is spent or offered: a level the board cannot build would only cost a unit
// for an empty board.
bool Main::levelCanStart(int Level) {
  const auto& levels = Public::Instance().LevelInfo;
  const LevelInfoRoot* layout = Level >= 0 && Level < static_cast<int>(levels.size())
                                    ? &levels[static_cast<std::size_t>(Level)]
                                    : nullptr;
  std::string why;
  if (canBuildBoard(layout, &why)) return true;
  const std::string level = std::to_string(Level + 1);
  context_.log->write("Level " + level + " is not started: " + why);
  // Going on from a won level arrives here from the board: home rather than an empty board.
  if (GameMgr && GameMgr->activeSelf()) {
    if (auto* layer = gameLayer()) layer->cleanCellMap();
    ShowScene(SceneType::Main, 0);
  }
  showLevelRefused(node(), "Level " + level + " cannot be played", why);
  return false;
}

void Main::RefreshTitleInfo() {
  if (!_MainBG) return;
  const LocalStorage& record = Public::Instance().localStorage;
  if (_MainBG->lab_gold) _MainBG->lab_gold->setText(std::to_string(record.Gold));
  if (_MainBG->lab_spiritCount) _MainBG->lab_spiritCount->setText(std::to_string(record.Spirit));
  _MainBG->refreshMoney();
}

void Main::RefreshLanguage() {
  RefreshTitleInfo();
  if (auto* menu = uiMain()) menu->RefreshLanguage();
}

mervalo::Tips* Main::tips() const { return Tips ? Tips->getComponent<mervalo::Tips>() : nullptr; }

void Main::ShowTipsMainMoney() {
  auto* host = tips();
  if (host && host->TipsMoney) {
    host->TipsMoney->show();
  } else {
    context_.log->write("Dialog not available: TipsMoney");
  }
}

void Main::ShowTipsMainNoGold() {
  auto* host = tips();
  if (host && host->TipsNoGold) {
    host->TipsNoGold->show();
  } else {
    context_.log->write("Dialog not available: TipsNoGold");
  }
}

void Main::ShowTipsMainNoSpirit(std::function<void()> granted) {
  auto* host = tips();
  // A slot holding some other dialog is no offer: a reference cast would throw across the frame.
  if (auto* offer = host ? dynamic_cast<TipsNoSpirit*>(host->TipsNoSpirit) : nullptr) {
    offer->show(std::move(granted));
  } else {
    context_.log->write("Dialog not available: TipsNoSpirit");
  }
}

void Main::ShowTipsText(TipsMessage message) {
  if (auto* toast = TipsText ? TipsText->getComponent<mervalo::TipsText>() : nullptr) toast->show(message);
}

void Main::showWangzhuan() {
  if (!_MainBG || !_MainBG->title_money) return;
  if (Public::Instance().isWangzhuan) {
    if (auto* bridge = CrossAndroidObject::Instance()) bridge->LogEventWithVersionCode("_balance_display");
    _MainBG->title_money->setActive(true);
  } else {
    _MainBG->title_money->setActive(false);
  }
}

}  // namespace mervalo
