/*
 * Builds the node tree of the board screen and wires it to its two controllers, GameLayer for the
 * board and UIGame for the toolbar. GameLayer is created first because the toolbar takes a
 * reference to it, and its pointers to the tray, bar, label, tile parent and template are filled
 * in as those parts come into being. Clicks on the aid, payout and menu buttons all go to
 * UIGame::onClick with a button id. The screen is handed back inactive.
 */
#include "game/board/game_mgr_view.h"

#include <string>

#include "engine/scene/button.h"
#include "engine/scene/image.h"
#include "engine/scene/label.h"
#include "engine/scene/node.h"
#include "game/board/board_geometry.h"
#include "game/board/cell_mgr.h"
#include "game/board/game_layer.h"
#include "game/board/ui_game.h"
#include "game/board/ui_game_gress.h"
#include "game/services/view_kit.h"

namespace mervalo {
namespace {

constexpr float kHeaderY = 745;    // progress bar row, between the top bar and the board panel
// The tray's lower edge lies at -557 - 80 = -637 and the 150-unit buttons reach up to -770 + 75 =
// -695, which leaves 58 units between them.
constexpr float kToolbarY = -770;  // below the tray

// The tile template: a face with the picture on its upper part, scaled with the tile's size.
Node& buildCell(Node& screen) {
  Node& cell = ui::image(screen, "Cell", {0, 0}, {120, 130}, "art/tiles/tile_face.png").node();
  Node& picture = cell.createChild("Picture");
  RectTransform& r = picture.rectTransform();
  // The anchors are shares of the tile. At 120 x 130 the picture runs from 12 to 108 across and
  // from 22 to 118 upwards, a 96-unit square.
  r.anchorMin = {0.1f, 70.0f / 130 - 48.0f / 130};
  r.anchorMax = {0.9f, 70.0f / 130 + 48.0f / 130};
  // With no size of its own the picture is exactly its anchor span, so resizing the tile for the
  // tray resizes the picture too.
  r.sizeDelta = {0, 0};
  Image& img = picture.addComponent<Image>("art/tiles/tile_00.png");
  img.raycastTarget = false;
  // A tray tile is 115 x 115, which makes the anchor span about 92 x 85; the picture must not be
  // stretched to that.
  img.preserveAspect = true;
  // GameLayer::createCellMap reads this component from each clone without a null check, so the
  // template has to carry it.
  cell.addComponent<CellMgr>();
  cell.setActive(false);
  return cell;
}

UIGameGress& buildProgress(Node& screen, SoundPlayer& sound) {
  Node& fill =
      ui::progressBar(screen, "UIGameGress", {-56, kHeaderY}, {UIGameGress::kFullWidth, UIGameGress::kHeight},
                      "GressIndex", UIGameGress::kHeight);
  // progressBar returns the fill, so the bar is reached as its parent. The component sits on the
  // bar and keeps the fill as GressIndex.
  Node& bar = *fill.parent();
  UIGameGress& gress = bar.addComponent<UIGameGress>(sound);
  gress.GressIndex = &fill;
  const float shares[] = {0.3f, 0.6f, 1.0f};
  for (int s = 0; s < 3; ++s) {
    // Positions count from the bar's centre, hence the - 0.5: the share 0.3 lands 0.2 of the width
    // left of centre and 1.0 lands on the right end.
    const float x = UIGameGress::kFullWidth * (shares[s] - 0.5f);
    Image& star = ui::image(bar, "star" + std::to_string(s), {x, 2}, {76, 76}, gress.star_hide);
    star.raycastTarget = false;
    gress.star[static_cast<std::size_t>(s)] = &star.node();
  }
  return gress;
}

// A round aid button: its icon, and the price on a coin below it.
Node& aidButton(Node& toolbar, UIGame& game, UIGameButton which, const std::string& name, float x,
                const std::string& icon, int cost) {
  Button& button = ui::button(toolbar, name, {x, 0}, {150, 150}, "art/ui/button_small_orange_normal.png");
  Node& n = button.node();
  ui::image(n, "Icon", {0, 14}, {88, 88}, icon).raycastTarget = false;
  Node& price = ui::image(n, "Price", {0, -52}, {112, 44}, "art/ui/counter.png").node();
  price.getComponent<Image>()->border = {38, 0, 38, 0};
  price.getComponent<Image>()->raycastTarget = false;
  ui::image(price, "Coin", {-36, 0}, {38, 38}, "art/ui/icon_coin.png").raycastTarget = false;
  ui::line(price, "Cost", {14, 1}, {70, 40}, std::to_string(cost), 30);
  // The button id is captured by value because the parameter is gone once this function returns.
  // UIGame is captured by reference and sits on the toolbar above the button.
  button.onClick.add([&game, which] { game.onClick(which); });
  return n;
}

UIGame& buildToolbar(Node& screen, GameLayer& layer, const BoardLinks& links) {
  Node& toolbar = ui::node(screen, "UIGame", {0, kToolbarY}, {1080, 200});
  // The component must exist before the buttons, since their click handlers hold a reference to
  // it.
  UIGame& game = toolbar.addComponent<UIGame>(links.pub, links.sound, links.bridge, layer, links.tips,
                                              links.offers, links.refresh);
  game.btn_backup = &aidButton(toolbar, game, UIGameButton::btn_backup, "btn_backup", -220,
                               "art/ui/icon_undo.png", UIGame::kBackupCost);
  game.btn_tip = &aidButton(toolbar, game, UIGameButton::btn_tip, "btn_tip", 0, "art/ui/icon_hint.png",
                            UIGame::kTipCost);
  game.btn_repeat = &aidButton(toolbar, game, UIGameButton::btn_repeat, "btn_repeat", 220,
                               "art/ui/icon_shuffle.png", UIGame::kRepeatCost);

  // The payout card, in cash mode only.
  Button& cards =
      ui::button(toolbar, "btn_kabao", {420, 0}, {130, 130}, "art/ui/button_small_blue_normal.png");
  ui::image(cards.node(), "Icon", {0, 6}, {92, 92}, "art/ui/icon_cash.png").raycastTarget = false;
  cards.onClick.add([&game] { game.onClick(UIGameButton::btn_kabao); });
  game.doubleReward = &cards.node();
  return game;
}

// The board behind the tiles: its edge from four strips of picture and its inside one flat colour, the
// same as the whole picture drawn at its size, for 0.7 MB of textures instead of 5 MB.
void buildBoard(Node& screen) {
  constexpr float kW = kPanelWidth, kH = kPanelHeight, kEdge = kPanelRim;
  // The side strips and the inside are shortened by both rims, so they meet the top and bottom
  // strips without overlapping. The inside is translucent, and an overlap would show.
  constexpr float kSideH = kH - 2 * kEdge;
  // These are the centre lines of the rim strips: half a strip in from the panel's edge, so that a
  // strip's outer side falls exactly on it.
  constexpr float kInsideX = (kW - kEdge) / 2, kInsideY = (kH - kEdge) / 2;
  Node& board = ui::node(screen, "Board", {0, kPanelCentreY}, {kW, kH});
  // White at the picture's 38 % (97 of 255).
  ui::image(board, "Inside", {0, 0}, {kW - 2 * kEdge, kSideH}, "", Color{1, 1, 1, 97 / 255.0f});
  ui::image(board, "Top", {0, kInsideY}, {kW, kEdge}, "art/ui/board_top.png");
  ui::image(board, "Bottom", {0, -kInsideY}, {kW, kEdge}, "art/ui/board_bottom.png");
  ui::image(board, "Left", {-kInsideX, 0}, {kEdge, kSideH}, "art/ui/board_left.png");
  ui::image(board, "Right", {kInsideX, 0}, {kEdge, kSideH}, "art/ui/board_right.png");
  // This covers every child of the board, so a part added above must have an Image.
  for (const auto& part : board.children()) part->getComponent<Image>()->raycastTarget = false;
}

}  // namespace

Node& buildGameMgr(Node& parent, const BoardLinks& links) {
  Node& screen = ui::fill(parent, "GameMgr");
  GameLayer& layer = screen.addComponent<GameLayer>(links.log, links.pub, links.sound, links.bridge,
                                                    links.navigation, links.catalog);

  buildBoard(screen);
  // The tray shares kTrayY with GameLayer::cellFinalPoint. Slot 0 is centred at x -360, so a
  // 115-unit tile there reaches -417.5, inside the tray's left edge at -440.
  Image& tray = ui::image(screen, "CellFinalGress", {0, GameLayer::kTrayY}, {880, 160}, "art/ui/tray.png");
  tray.raycastTarget = false;
  layer.CellFinalGress = &tray.node();

  layer.src_UIGameGress = &buildProgress(screen, links.sound);
  Button& menu =
      ui::button(screen, "btn_setting", {-460, kHeaderY}, {112, 112}, "art/ui/button_small_blue_normal.png");
  ui::image(menu.node(), "Icon", {0, 5}, {70, 70}, "art/ui/icon_settings.png").raycastTarget = false;
  // The text is a placeholder until GameLayer::init applies the real level number.
  layer.levelLabel = &ui::line(screen, "lab_level", {428, kHeaderY}, {210, 64}, "Level 1", 40, ui::kInk);

  UIGame& game = buildToolbar(screen, layer, links);
  game.btn_setting = &menu.node();
  // The menu button was built before UIGame existed, so its handler can only be added now.
  menu.onClick.add([&game] { game.onClick(UIGameButton::btn_setting); });
  layer.src_UIGame = &game;

  // It is centred on the screen, so cellFinalPoint's coordinates, local to this node, match the
  // tray's position.
  layer.child_Game = &ui::node(screen, "child_Game", {0, 0}, {1080, 1920});
  // The template hangs under the screen and not under child_Game, whose children updateCellSibling
  // reorders.
  layer.Cell = &buildCell(screen);
  screen.setActive(false);
  return screen;
}

}  // namespace mervalo
