/*
 * Lays out the scene over the process-wide Public and ReadJSON and returns its Main. Components
 * are created first and then joined through their public fields, as some of them refer to each
 * other. The board and menu screens are left to Main as templates that build them under a given
 * parent.
 */
#include "game/root/game_scene.h"

#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "game/board/game_mgr_view.h"
#include "game/data/read_json.h"
#include "game/bridge/cross_android_object.h"
#include "game/economy/http_server.h"
#include "game/economy/main_bg.h"
#include "game/economy/main_bg_view.h"
#include "game/data/public.h"
#include "game/economy/spirit_manager.h"
#include "game/shell/loading.h"
#include "game/shell/loading_view.h"
#include "game/shell/main.h"
#include "game/services/tips_view.h"
#include "game/shell/ui_main_view.h"

namespace mervalo {

Main& buildGameScene(Scene& scene, const GameContext& context) {
  Public& pub = Public::Instance();
  // The instance outlives a single scene, so the last run's state is cleared before the new
  // services are bound.
  pub.reset();
  pub.bind(context.prefs, context.random, context.log);
  ReadJSON::Instance().bind(context.resources, context.log);

  Node& root = scene.root();
  Main& main = root.addComponent<Main>(context);
  root.addComponent<CrossAndroidObject>(context.host, context.log);
  root.addComponent<HttpServer>(context.http, context.timeServer, context.log);
  SpiritManager& spirits = root.addComponent<SpiritManager>(context.prefs, context.log);

  main._MainBG = &buildMainBG(root, context);
  main._MainBG->_Main = &main;
  main._MainBG->_SpiritManager = &spirits;
  spirits._ui = main._MainBG;
  main.UIMainTemplate = [](Node& parent) -> Node& { return buildUIMain(parent); };
  // The log pointer is copied into the lambda because `context` is the caller's and may be gone
  // when the template runs.
  main.GameMgrTemplate = [log = context.log](Node& parent) -> Node& { return buildGameMgr(parent, log); };
  buildSoundAndEffects(root, context);
  main.Tips = &buildTips(root);
  main.TipsText = &buildTipsText(root);
  main._Loading = &buildLoading(root, context);
  main._Loading->_Main = &main;
  // Without a host activity nothing else will make the loading screen's first close call.
  if (!context.host) main._Loading->close();
  return main;
}

}  // namespace mervalo
