#include "runtime/game_script_target.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/label.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "game/board/cell_mgr.h"
#include "game/board/game_layer.h"
#include "game/bridge/cross_android_object.h"
#include "game/data/public.h"
#include "game/economy/choose_pay_popup.h"
#include "game/economy/main_bg.h"
#include "game/services/dialog.h"
#include "game/services/tips.h"
#include "game/shell/loading.h"
#include "game/shell/main.h"
#include "runtime/host_call_recorder.h"
#include "runtime/kept_log.h"
#include "runtime/shot_file.h"

namespace mervalo {
namespace {

std::string sceneName(Main& main) {
  if (main.loading() || !main.menuScreen()) return "Loading";
  const bool onBoard = main.boardScreen() && main.boardScreen()->activeInHierarchy();
  return std::string(sceneTypeName(onBoard ? SceneType::Game : SceneType::Main));
}

// The dialog that the next mask tap closes, while it is showing; "" when none. A dialog closed by its own
// button leaves its name in the host, so the name alone does not say it is open.
std::string openDialog(const Main& main) {
  const Tips* tips = main.tips();
  if (!tips || !tips->node().activeInHierarchy()) return std::string();
  return tips->openDialog() ? std::string(tips->tipsTypeName()) : std::string();
}

std::string shownText(const Label* label) {
  return label && label->node().activeInHierarchy() ? label->text() : std::string();
}

void collectTree(const Node& node, nlohmann::json& out) {
  if (!node.activeInHierarchy() || node.isDestroyed()) return;
  const Rect r = node.worldRect();
  nlohmann::json entry = {{"path", node.path()}, {"rect", {r.x, r.y, r.w, r.h}}};
  if (const auto* label = node.getComponent<Label>()) {
    entry["text"] = label->text();
    entry["overflow"] = label->overflows();
    // Only where the text had to shrink to fit its box.
    if (label->fontSize() != label->style().font.size) entry["fontSize"] = label->fontSize();
  }
  out.push_back(std::move(entry));
  for (const auto& child : node.children()) collectTree(*child, out);
}

nlohmann::json trayPictures(const GameLayer* layer) {
  nlohmann::json tray = nlohmann::json::array();
  if (!layer) return tray;
  for (int id : layer->board().listFinalCell()) tray.push_back(layer->board().tile(id).colorType);
  return tray;
}

nlohmann::json boardTiles(const GameLayer* layer) {
  nlohmann::json tiles = nlohmann::json::array();
  if (!layer) return tiles;
  for (int id : layer->board().boardTiles()) {
    const BoardTile& t = layer->board().tile(id);
    tiles.push_back({{"id", t.id},
                     {"picture", t.colorType},
                     {"layer", t.i},
                     {"x", t.x},
                     {"y", t.y},
                     {"w", t.width},
                     {"h", t.height},
                     {"locked", !t.takeable}});
  }
  return tiles;
}

// The first point of the node a player's finger reaches: its centre, else a grid over its rectangle read
// row by row from the top-left, so the same scene always gives the same point. A point reaches the node
// when the topmost hit-testable node there is the node, one of its parts, or (for a part that takes no
// taps itself, like a button's text) the node that holds it.
std::optional<Vec2> reachPoint(const Scene& scene, const Node& node, const Node*& blocker) {
  const Rect r = node.worldRect();
  blocker = nullptr;
  constexpr int kGrid = 5;
  std::vector<Vec2> points{r.center()};
  for (int gy = 0; gy < kGrid; ++gy) {
    for (int gx = 0; gx < kGrid; ++gx) {
      points.push_back({r.x + r.w * (static_cast<float>(gx) + 0.5f) / kGrid,
                        r.y + r.h * (static_cast<float>(gy) + 0.5f) / kGrid});
    }
  }
  for (const Vec2 at : points) {
    const Node* hit = scene.hitTest(at);
    if (hit && (hit == &node || hit->isChildOf(node) || node.isChildOf(*hit))) return at;
    if (!blocker) blocker = hit;
  }
  return std::nullopt;
}

// The callbacks the bridge acts on; it logs any other name and ignores it.
constexpr std::string_view kHostCallbacks[] = {
    "WatchRewardVideoComplete",     "WatchRewardVideoFail", "ShowLoadingRewardVideoWindow",
    "HideLoadingRewardVideoWindow", "ShowSplashLoading",    "OnAppsFlyerReturnStatus",
};

std::string coveredBy(const Node* blocker) {
  return blocker ? " (by " + blocker->path() + ")" : " (nothing there takes a tap)";
}

}  // namespace

void GameScriptTarget::frames(int count) {
  for (int i = 0; i < count && !game_.quitRequested(); ++i) {
    // While paused nothing is delivered: replies wait for the resume, as on a phone.
    if (!game_.paused()) shell_.awaitReplies();
    shell_.frame(1.0f / static_cast<float>(perSecond_));
  }
}

CommandResult GameScriptTarget::wait(double seconds) {
  frames(static_cast<int>(std::llround(seconds * perSecond_)));
  // The clock runs in whole frames; a frame's length as a float is a little over 1/60 s, and summed up that
  // would read 12.000001 after 12 s. Counting the frames gives the seconds the script asked for.
  const double frameCount = std::round(game_.time() * perSecond_);
  return CommandResult::of({{"t", std::round(frameCount / perSecond_ * 1e6) / 1e6}});
}

CommandResult GameScriptTarget::reachable(const std::string& path, Vec2& at) {
  const Node* node = game_.scene().find(path);
  if (!node || node->isDestroyed()) return CommandResult::fail("node not found: " + path);
  if (!node->activeInHierarchy()) return CommandResult::fail("node is not active: " + path);
  const Node* blocker = nullptr;
  const auto point = reachPoint(game_.scene(), *node, blocker);
  if (!point) return CommandResult::fail("node is covered: " + path + coveredBy(blocker));
  at = *point;
  return CommandResult::ok();
}

void GameScriptTarget::press(Vec2 at) {
  game_.pointerDown(at);
  game_.pointerUp(at);
}

CommandResult GameScriptTarget::tap(const std::string& path) {
  Vec2 at;
  if (auto check = reachable(path, at); !check.error.empty()) return check;
  press(at);
  return CommandResult::ok();
}

CommandResult GameScriptTarget::tapAt(float x, float y) {
  const Vec2 canvas = game_.scene().canvasSize();
  if (!(x >= 0 && x <= canvas.x && y >= 0 && y <= canvas.y)) {
    const auto number = [](float v) { return std::to_string(static_cast<int>(v)); };
    return CommandResult::fail("tap-at takes a point on the canvas: x from 0 to " + number(canvas.x) +
                               ", y from 0 to " + number(canvas.y));
  }
  const Node* hit = game_.scene().hitTest({x, y});
  const std::string path = hit ? hit->path() : std::string();
  press({x, y});
  return CommandResult::of({{"hit", path}});
}

CommandResult GameScriptTarget::key(const std::string& name) {
  if (name != "back") return CommandResult::fail("unknown key " + name + " (there is only back)");
  // As in the window: with nothing left to go back from, the game ends.
  return game_.back() ? CommandResult::ok() : CommandResult::quit();
}

CommandResult GameScriptTarget::drag(const std::string& path, float dx) {
  Vec2 from;
  if (auto check = reachable(path, from); !check.error.empty()) return check;
  constexpr int kSteps = 12;
  game_.pointerDown(from);
  for (int i = 1; i <= kSteps; ++i) {
    game_.pointerMove({from.x + dx * static_cast<float>(i) / kSteps, from.y});
    frames(1);
  }
  game_.pointerUp({from.x + dx, from.y});
  return CommandResult::ok();
}

CommandResult GameScriptTarget::pointer(Pointer kind, float x, float y) {
  const Node* hit = game_.scene().hitTest({x, y});
  const std::string path = hit ? hit->path() : std::string();
  switch (kind) {
    case Pointer::Down:
      game_.pointerDown({x, y});
      break;
    case Pointer::Move:
      game_.pointerMove({x, y});
      break;
    case Pointer::Up:
      game_.pointerUp({x, y});
      break;
  }
  return CommandResult::of({{"hit", path}});
}

CommandResult GameScriptTarget::turn(int step) {
  const bool turned = game_.turnPage(step);
  return CommandResult::of({{"turned", turned}, {"page", game_.levelSelectPage()}});
}

CommandResult GameScriptTarget::tile(int id) {
  const GameLayer* layer = game_.main().gameLayer();
  const CellMgr* cell = layer ? layer->cellOf(id) : nullptr;
  const bool onBoard = cell && layer->board().hasTile(id) &&
                       layer->board().tile(id).place == TilePlace::Board && cell->node().activeInHierarchy();
  if (!onBoard) return CommandResult::fail("no tile with id " + std::to_string(id) + " on the board");
  if (!cell->takeable) return CommandResult::fail("tile " + std::to_string(id) + " is covered");
  const Node* blocker = nullptr;
  const auto at = reachPoint(game_.scene(), cell->node(), blocker);
  if (!at) return CommandResult::fail("tile " + std::to_string(id) + " is covered" + coveredBy(blocker));
  press(*at);
  return CommandResult::ok();
}

CommandResult GameScriptTarget::play(int level) {
  Main& main = game_.main();
  if (!main.menuScreen() || !main.boardScreen())
    return CommandResult::fail("the game has not finished loading");
  if (level >= static_cast<int>(game_.state().LevelInfo.size())) {
    return CommandResult::fail("no level index " + std::to_string(level));
  }
  // The menus close what is open before a level starts. Closing by the mask would do more than that (the
  // win dialog's goes on to the next level), so the dialogs are only put away.
  if (Tips* tips = main.tips()) tips->hideAll();
  main.showScene(SceneType::Game, level);
  return CommandResult::ok();
}

// Commands run between frames, which is where the host's own callbacks reach the bridge too. A name the
// bridge does not know is no error: the host may send it, and the bridge logs and drops it.
CommandResult GameScriptTarget::host(const std::string& method, const std::string& arg) {
  CrossAndroidObject* bridge = game_.bridge();
  if (!bridge) return CommandResult::fail("the host bridge has not started yet: wait a frame first");
  bridge->receive({method, arg});
  const bool known =
      std::find(std::begin(kHostCallbacks), std::end(kHostCallbacks), method) != std::end(kHostCallbacks);
  return CommandResult::of({{"ok", true}, {"known", known}});
}

CommandResult GameScriptTarget::pause() {
  game_.pause();
  return CommandResult::of({{"paused", true}});
}

CommandResult GameScriptTarget::resume() {
  game_.resume();
  return CommandResult::of({{"paused", false}});
}

CommandResult GameScriptTarget::hostCalls() {
  HostCallRecorder* calls = game_.hostCalls();
  return CommandResult::of({{"calls", calls ? calls->takeCalls() : nlohmann::json::array()}});
}

CommandResult GameScriptTarget::state() {
  Main& main = game_.main();
  Public& pub = game_.state();
  const GameLayer* layer = main.gameLayer();
  const MainBG* bar = main.topBar();
  const Tips* tips = main.tips();
  const auto* cards = tips ? dynamic_cast<const ChoosePayPopup*>(tips->ChoosePay) : nullptr;
  nlohmann::json s = {
      {"scene", sceneName(main)},
      {"dialog", openDialog(main)},
      {"level", layer ? layer->LevelIndex : 0},
      {"maxLevel", pub.localStorage.MaxLevel},
      {"stars", pub.localStorage.LevelStar},
      {"gold", pub.localStorage.Gold},
      {"spirit", pub.localStorage.Spirit},
      {"countdown", bar ? shownText(bar->lab_spiritTime) : ""},
      {"cash", bar ? shownText(bar->txt_money) : ""},
      {"country", pub.Language},
      {"sound", pub.isSound},
      {"wangzhuan", pub.isWangzhuan},
      {"card", pub.DoubleWangzhuanType},
      {"chooseType", cards ? cards->currentChooseType() : pub.record().chooseType().value_or(0)},
      {"progress", layer ? layer->board().progress() : 0.0f},
      {"tray", trayPictures(layer)},
      {"tiles", boardTiles(layer)},
  };
  // While loading: whether the consent question waits for an answer.
  if (const Loading* loading = main.loading())
    s["consentQuestion"] = loading->policyView && loading->policyView->activeInHierarchy();
  nlohmann::json balances = nlohmann::json::object();
  for (std::string_view code : kCurrencyCodes) balances[std::string(code)] = pub.cashBalances.get(code);
  s["balances"] = std::move(balances);
  if (main.startupError()) s["error"] = *main.startupError();
  if (const int page = game_.levelSelectPage(); page >= 0) s["page"] = page;
  return CommandResult::of(std::move(s));
}

CommandResult GameScriptTarget::tree(const std::string& path) {
  const Node* node = path.empty() ? &game_.scene().root() : game_.scene().find(path);
  if (!node) return CommandResult::fail("node not found: " + path);
  nlohmann::json nodes = nlohmann::json::array();
  collectTree(*node, nodes);
  return CommandResult::of({{"nodes", std::move(nodes)}});
}

CommandResult GameScriptTarget::shot(const std::string& file) {
  const ShotFile place = resolveShotFile(file, shell_.dataDir());
  if (!place.error.empty()) return CommandResult::fail(place.error);
  if (std::string error = shell_.writeShot(place.path); !error.empty()) return CommandResult::fail(error);
  return CommandResult::of({{"shot", file}});
}

bool GameScriptTarget::ended() const { return game_.quitRequested(); }

CommandResult GameScriptTarget::log() { return CommandResult::of({{"log", shell_.log().take()}}); }

}  // namespace mervalo
