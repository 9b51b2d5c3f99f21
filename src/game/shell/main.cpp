#include "game/shell/main.h"

#include "engine/scene/label.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/services/log_sink.h"
#include "engine/services/resource_source.h"
#include "game/board/game_layer.h"
#include "game/board/layout_rules.h"
#include "game/bridge/cross_android_object.h"
#include "game/data/money_table_check.h"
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
// The bar's share after each of steps 0 to 4. With 2 seconds between steps, the last step comes
// about 10 seconds after the first.
constexpr float kStepProgress[] = {0.5f, 0.6f, 0.8f, 0.9f, 0.95f};

}  // namespace

Main::Main(GameContext context, Public& pub, ReadJSON& json, SoundManager& sound)
    : context_(std::move(context)),
      pub_(pub),
      json_(json),
      sound_(sound),
      catalog_(pub.TextInfo, context_.shaper) {}

void Main::attach(Links links) {
  bridge_ = &links.bridge;
  topBar_ = &links.topBar;
  tips_ = &links.tips;
  toast_ = &links.toast;
  loading_ = links.loading.node().id();
  boardTemplate_ = std::move(links.boardScreen);
  menuTemplate_ = std::move(links.menuScreen);
}

Loading* Main::loading() const {
  Node* screen = loading_ && hasNode() ? scene().findLive(loading_) : nullptr;
  return screen ? screen->getComponent<Loading>() : nullptr;
}

void Main::start() {
  // The loading screen's own texts come from the catalog, so it is read before anything is shown.
  if (auto error = json_.loadTexts()) {
    failStartup(*error);
    return;
  }
  if (Loading* screen = loading()) {
    screen->node().setActive(true);
    screen->updateProgress(0.3f);
    screen->changeLogo();
  }
  DelayRun([this] { updateLoading(0); }, 0);
}

// A page streams what the loading screen's first frame does not need: a step whose files are still on
// their way waits a frame at a time, the loading screen spinning meanwhile.
bool Main::stepWaits(int index) const {
  const ResourceSource* files = context_.resources;
  if (!files) return false;
  switch (index) {
    case 0:
      return files->arriving("JSON/money") || files->arriving("sound/");
    case 1:
    case 2:
    case 3:
      return files->arriving("JSON/");
    case 4:
      return files->arriving("");  // the screens' pictures, the tiles, every script's fonts
    default:
      return false;
  }
}

void Main::updateLoading(int index) {
  if (stepWaits(index)) {
    DelayRun([this, index] { updateLoading(index); }, 0);
    return;
  }
  bool ok = true;
  switch (index) {
    case 0:
      loadRecord();
      ok = !startupError_;
      // Sounds are read once the loading screen shows, not before its first frame.
      sound_.loadClips();
      break;
    case 1:
      ok = loadLayouts(1, 50);
      break;
    case 2:
      ok = loadLayouts(51, 100);
      break;
    case 3:
      ok = loadLayouts(101, 300);
      json_.releaseBuffers();  // every shipped file is read
      break;
    case 4:
      createGameLayer();
      createUIMain();
      showScene(SceneType::Main, 0);
      refreshTitleInfo();
      if (tips_) tips_->node().setAsLastSibling();
      if (toast_) toast_->node().setAsLastSibling();
      // The loading screen still covers the new screens until it closes.
      if (Loading* screen = loading()) screen->node().setAsLastSibling();
      break;
    case 5:
      if (!pub_.attributionAnswered && bridge_) bridge_->logEventWithVersionCode("_loading_timeout");
      if (Loading* screen = loading()) screen->close();
      return;
    default:
      return;
  }
  if (!ok) return;  // start-up stops on broken shipped data; the error screen says why
  if (Loading* screen = loading()) screen->updateProgress(kStepProgress[index]);
  DelayRun([this, next = index + 1] { updateLoading(next); }, kStepSeconds);
}

bool Main::loadLayouts(int first, int last) {
  for (int n = first; n <= last; ++n) {
    if (auto error = json_.loadLayout("JSON/" + std::to_string(n))) {
      failStartup(*error);
      return false;
    }
  }
  return true;
}

void Main::failStartup(const LoadError& error) {
  // Stored before anything else, since step 0 tests it to learn of a failure.
  startupError_ = error.message();
  context_.log->write("Start-up stopped, shipped data is damaged: " + *startupError_);
  showStartupError(node(), *startupError_);
}

void Main::loadRecord() {
  if (auto error = json_.loadMoneyTable()) {
    failStartup(*error);
    return;
  }
  if (auto error = checkMoneyTable(pub_.MoneyInfo)) {
    failStartup(*error);
    return;
  }
  applyToday();
  pub_.record().load();
}

void Main::applyToday() { pub_.record().applyDailyAllowance(context_.today); }

void Main::placeScreen(Node& screen) {
  RectTransform& rect = screen.rectTransform();
  rect.sizeDelta = {0, 0};
  screen.setLocalPosition({0, 0});
  screen.setLocalScale(1.0f);
}

void Main::createGameLayer() {
  if (!boardTemplate_ || boardScreen_) return;
  boardScreen_ = &boardTemplate_(node());
  placeScreen(*boardScreen_);
}

void Main::createUIMain() {
  if (!menuTemplate_ || menuScreen_) return;
  menuScreen_ = &menuTemplate_(node());
  placeScreen(*menuScreen_);
}

GameLayer* Main::gameLayer() const {
  return boardScreen_ ? boardScreen_->getComponent<GameLayer>() : nullptr;
}

mervalo::UIMain* Main::uiMain() const {
  return menuScreen_ ? menuScreen_->getComponent<mervalo::UIMain>() : nullptr;
}

void Main::showScene(SceneType type, int Level) {
  if (type == SceneType::Main) {
    if (menuScreen_) menuScreen_->setActive(true);
    if (auto* menu = uiMain()) menu->refreshLanguage();
    if (boardScreen_) boardScreen_->setActive(false);
    return;
  }
  if (!levelCanStart(Level)) return;
  spendSpirit([this, Level] {
    // A level started from the level select comes back to the menu, not to the level select.
    if (auto* menu = uiMain()) menu->back();
    if (menuScreen_) menuScreen_->setActive(false);
    if (boardScreen_) boardScreen_->setActive(true);
    if (auto* layer = gameLayer()) layer->init(Level);
  });
}

void Main::spendSpirit(std::function<void()> then) {
  if (!topBar_) {
    then();
    return;
  }
  if (pub_.localStorage.Spirit > 0) {
    topBar_->addSpirit(-1, nullptr);
    then();
    return;
  }
  // The dialog grants energy before it answers; the unit this start costs is spent from that.
  topBar_->addSpirit(-1, [this, then = std::move(then)] {
    topBar_->addSpirit(-1, nullptr);
    then();
  });
}

// Checked before any energy is spent or offered: a level the board cannot build would only cost a unit
// for an empty board.
bool Main::levelCanStart(int Level) {
  const auto& levels = pub_.LevelInfo;
  const LevelInfoRoot* layout = Level >= 0 && Level < static_cast<int>(levels.size())
                                    ? &levels[static_cast<std::size_t>(Level)]
                                    : nullptr;
  std::string why;
  if (canBuildBoard(layout, &why)) return true;
  const std::string level = std::to_string(Level + 1);
  context_.log->write("Level " + level + " is not started: " + why);
  // Going on from a won level arrives here from the board: home rather than an empty board.
  if (boardScreen_ && boardScreen_->activeSelf()) {
    if (auto* layer = gameLayer()) layer->cleanCellMap();
    showScene(SceneType::Main, 0);
  }
  showLevelRefused(node(), "Level " + level + " cannot be played", why);
  return false;
}

void Main::refreshTitleInfo() {
  if (!topBar_) return;
  const LocalStorage& record = pub_.localStorage;
  if (topBar_->lab_gold) topBar_->lab_gold->setText(std::to_string(record.Gold));
  if (topBar_->lab_spiritCount) topBar_->lab_spiritCount->setText(std::to_string(record.Spirit));
  topBar_->refreshMoney();
}

void Main::refreshLanguage() {
  refreshTitleInfo();
  if (auto* menu = uiMain()) menu->refreshLanguage();
}

void Main::showTipsMainMoney() {
  auto* host = tips_;
  if (host && host->TipsMoney) {
    host->TipsMoney->show();
  } else {
    context_.log->write("Dialog not available: TipsMoney");
  }
}

void Main::showTipsMainNoGold() {
  auto* host = tips_;
  if (host && host->TipsNoGold) {
    host->TipsNoGold->show();
  } else {
    context_.log->write("Dialog not available: TipsNoGold");
  }
}

void Main::showTipsMainNoSpirit(std::function<void()> granted) {
  auto* host = tips_;
  // A slot holding some other dialog is no offer: a reference cast would throw across the frame.
  if (auto* offer = host ? dynamic_cast<TipsNoSpirit*>(host->TipsNoSpirit) : nullptr) {
    offer->show(std::move(granted));
  } else {
    context_.log->write("Dialog not available: TipsNoSpirit");
  }
}

void Main::showTipsText(TipsMessage message) {
  if (toast_) toast_->show(message);
}

void Main::showWangzhuan() {
  if (!topBar_ || !topBar_->title_money) return;
  if (pub_.isWangzhuan) {
    if (bridge_) bridge_->logEventWithVersionCode("_balance_display");
    topBar_->title_money->setActive(true);
  } else {
    topBar_->title_money->setActive(false);
  }
}

}  // namespace mervalo
