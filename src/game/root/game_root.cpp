/*
 * Wires one run of the game together: it binds the state and the loader to the context's services,
 * then builds the scene's components in an order set by what their constructors take. Main comes
 * early because much of the rest is given a reference to it; what Main needs from those later
 * objects reaches it at the end through attach(). The board and menu screens are handed to Main as
 * prefabs, and the dialogs that need a board are built along with the board screen.
 */
#include "game/root/game_root.h"

#include <utility>

#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "game/board/game_layer.h"
#include "game/board/game_mgr_view.h"
#include "game/board/ui_game.h"
#include "game/bridge/cross_android_object.h"
#include "game/data/public.h"
#include "game/data/read_json.h"
#include "game/economy/choose_pay_popup.h"
#include "game/economy/choose_pay_popup_view.h"
#include "game/economy/http_server.h"
#include "game/economy/main_bg.h"
#include "game/economy/main_bg_view.h"
#include "game/economy/spirit_manager.h"
#include "game/economy/tips_money.h"
#include "game/economy/tips_money_view.h"
#include "game/economy/tips_no_gold.h"
#include "game/economy/tips_no_spirit.h"
#include "game/economy/tips_result.h"
#include "game/menus/tips_fail.h"
#include "game/menus/tips_menu.h"
#include "game/menus/tips_text.h"
#include "game/services/sound_manager.h"
#include "game/services/tips.h"
#include "game/services/tips_view.h"
#include "game/services/ui_wait.h"
#include "game/shell/loading.h"
#include "game/shell/loading_view.h"
#include "game/shell/main.h"
#include "game/shell/ui_main.h"
#include "game/shell/ui_main_view.h"
#include "game/text/tips_language.h"
#include "game/text/tips_language_view.h"

namespace mervalo {
namespace {

// The board screen with what it reaches across features: the win and fail dialogs under the dialog host,
// and the in-game menu.
Node& buildBoardScreen(Node& parent, const BoardLinks& links, Main& main, MainBG& bar, TipsLanguage& picker) {
  Node& screen = buildGameMgr(parent, links);
  GameLayer* layer = screen.getComponent<GameLayer>();
  Node* host = parent.find("Tips");
  Tips* tips = host ? host->getComponent<Tips>() : nullptr;
  // Without a layer or a dialog host the screen is returned as it is, with no end dialogs and no
  // in-game menu.
  if (!layer || !tips) return screen;
  // The slot has a wider type than TipsResult, so the cast is unchecked and relies on the slot
  // holding nothing else.
  TipsResult& result = tips->TipsResult ? static_cast<TipsResult&>(*tips->TipsResult)
                                        : buildTipsResult(*host, links.pub, links.bridge, links.catalog,
                                                          {main, main, main}, *layer, bar.title_money);
  TipsFail& fail = buildTipsFail(*host, {links.pub, links.bridge, links.catalog, *layer, main, main});
  tips->TipsResult = &result;
  tips->TipsFail = &fail;
  layer->setEndDialogs(result, fail);
  // This menu takes the board by reference, so it can't be built next to the main menu's dialog in
  // the constructor, where there is no board yet.
  if (!tips->TipsGameMenu)
    tips->TipsGameMenu =
        &buildTipsGameMenu(*host, {links.pub, links.sound, links.bridge, picker, links.catalog}, *layer);
  return screen;
}

}  // namespace

GameRoot::GameRoot(Scene& scene, const GameContext& given) {
  // A copy, so that a missing log can be replaced by the null one; from here on the log is passed
  // round as a reference.
  GameContext context = given;
  if (!context.log) context.log = &NullLog::instance();
  LogSink& log = *context.log;
  Public& pub = state_;
  pub.bind(context.prefs, context.random, &log);
  pub.privacyUrl = context.privacyUrl;
  pub.termsUrl = context.termsUrl;
  ReadJSON& json = loader_;
  // The loader is given the state, so the state is bound first.
  json.bind(context.resources, log, pub);

  Node& root = scene.root();
  // The player comes before the screens that sound, and its node after the top bar's, as it always stood.
  SoundManager& sound = buildSoundManager(root, pub, context);
  Main& main = root.addComponent<Main>(context, pub, json, sound);
  CrossAndroidObject& bridge =
      root.addComponent<CrossAndroidObject>(pub, main, context.host, log, context.debugBridge);
  TimeClient& time = root.addComponent<TimeClient>(context.http, context.timeServer, log);
  SpiritManager& spirits = root.addComponent<SpiritManager>(pub, log, time);

  MainBG& bar = buildMainBG(root, log, pub, sound, spirits, main, main);
  sound.node().setAsLastSibling();
  // The bar's builder takes the spirits, so the spirits can learn of the bar only afterwards.
  spirits.showOn(bar);
  UIWait& wait = buildEffects(root);
  Node& host = buildTips(root);
  Tips& tips = *host.getComponent<Tips>();
  // Built before the menus, which hold the picker by reference.
  TipsLanguage& picker = buildTipsLanguage(host, pub, sound, main.catalog(), main);
  tips.TipsLanguage = &picker;
  tips.TipsMenu = &buildTipsMenu(host, {pub, sound, bridge, picker, main.catalog()});
  {
    tips.TipsNoGold = &buildTipsNoGold(host, pub, bridge, main.catalog(), main, main);
    // The board is asked for through a function: there is none yet, and the answer is whatever
    // Main holds at the moment of the call.
    tips.TipsNoSpirit = &buildTipsNoSpirit(host, pub, bridge, main.catalog(), bar, {main, main, main},
                                           [&main] { return main.gameLayer(); });
  }
  TipsText& toast = attachTipsText(buildTipsText(root), pub, &main.catalog());
  // The cash dialogs: the balance, whose withdraw button shows the toast, and the payout-card popup.
  {
    tips.TipsMoney = &buildTipsMoney(host, pub, bridge, main.catalog(), main);
    tips.ChoosePay = &buildChoosePayPopup(host, pub, bridge, main.catalog());
  }
  Loading& loading = buildLoading(root, pub, bridge, main.catalog(), main, context.quitApplication);
  loading.files = context.resources;

  // Main's screens in step 4, and what it uses that was built after it because it uses Main.
  Prefab boardScreen = [&log, &pub, &sound, &bridge, &main, &tips, &bar, &picker](Node& parent) -> Node& {
    return buildBoardScreen(parent, {log, pub, sound, bridge, main.catalog(), tips, main, main, main}, main,
                            bar, picker);
  };
  // Both prefabs can run after this constructor has returned. What they capture refers to objects
  // that live on; `context` is a local copy and has to stay out of them.
  Prefab menuScreen = [&log, &pub, &main, &tips, &bar](Node& parent) -> Node& {
    return buildUIMain(parent, {log, pub, main.catalog(), main, tips, bar});
  };
  main.attach({bridge, bar, tips, toast, loading, std::move(boardScreen), std::move(menuScreen)});
  // The loading screen is looked up through Main at the time of asking, not kept as a pointer.
  bridge.setScreens(wait, [&main]() -> LoadingScreen* { return main.loading(); });
  main_ = &main;
  bridge_ = &bridge;
}

CrossAndroidObject* GameRoot::bridge() const { return bridge_ && bridge_->started() ? bridge_ : nullptr; }

}  // namespace mervalo
