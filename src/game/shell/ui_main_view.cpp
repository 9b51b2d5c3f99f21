/*
 * Builds the main menu's node tree and connects its buttons to UIMain. The logo, the tile heap and
 * the three buttons hang under one group, and the level select hangs beside that group on the same
 * screen. That way the level select can hide the group without hiding itself. Captions set here
 * stand until refreshLanguage replaces them.
 */
#include "game/shell/ui_main_view.h"

#include <cstdio>
#include <string>

#include "engine/scene/button.h"
#include "engine/scene/image.h"
#include "engine/scene/label.h"
#include "engine/scene/node.h"
#include "game/board/cell_mgr.h"
#include "game/services/view_kit.h"
#include "game/shell/loading.h"
#include "game/shell/ui_level_view.h"
#include "game/shell/ui_main.h"

namespace mervalo {
namespace {

constexpr float kTileScale = 1.3f;  // the heap reads as a board from across the room

// One decorative tile: `picture` is the number in its image's file name, and `covered` gives face
// and picture the covered tint.
struct DecoTile {
  Vec2 at;  // in tile units of 120 x 130, from the heap's centre
  int picture;
  bool covered;
};

// A little heap as a level deals it: a covered row behind, free tiles on top, half a tile apart.
constexpr DecoTile kHeap[] = {
    {{-1.5f, 0.75f}, 3, true}, {{-0.5f, 0.75f}, 8, true},   {{0.5f, 0.75f}, 5, true},
    {{1.5f, 0.75f}, 9, true},  {{-2.0f, -0.25f}, 0, false}, {{-1.0f, -0.25f}, 6, false},
    {{0.0f, 0.25f}, 2, false}, {{1.0f, -0.25f}, 11, false}, {{2.0f, -0.25f}, 4, false},
};

void buildHeap(Node& group, Vec2 centre) {
  Node& heap = ui::node(group, "Deco", centre, {720, 300});
  int n = 0;
  for (const DecoTile& t : kHeap) {
    // Positions grow by the same scale as the tiles, so tiles one unit apart just touch. The first
    // entry lands at -1.5 * 120 * 1.3 = -234 and 0.75 * 130 * 1.3 = 126.75.
    const Vec2 pos{t.at.x * 120 * kTileScale, t.at.y * 130 * kTileScale};
    Image& face = ui::image(heap, "Tile" + std::to_string(n++), pos, {120, 130}, "art/tiles/tile_face.png",
                            t.covered ? kCoveredColor : Color{});
    face.raycastTarget = false;
    // The picture is a child of the face and grows with it, so its size and offset below are given
    // unscaled.
    face.node().setLocalScale(kTileScale);
    char name[32];
    // Two digits with a leading zero: 3 gives tile_03.png and 11 gives tile_11.png.
    std::snprintf(name, sizeof name, "art/tiles/tile_%02d.png", t.picture);
    ui::image(face.node(), "Picture", {0, 6}, {92, 92}, name, t.covered ? kCoveredColor : Color{})
        .raycastTarget = false;
  }
}

}  // namespace

Node& buildUIMain(Node& parent, const MenuLinks& links) {
  Node& screen = ui::fill(parent, "UIMain");
  UIMain& menu = screen.addComponent<UIMain>(links);
  Node& group = ui::fill(screen, "UI");
  menu.UI = &group;

  // The country's logo at its own size, just under the top bar.
  menu.Logo = &ui::image(group, "Title", {0, 560}, {900, 330}, logoPicture("America"));
  menu.Logo->raycastTarget = false;
  buildHeap(group, {0, 45});

  Button& play = ui::button(group, "btn_play", {0, -330}, {600, 170}, "art/ui/button_large_green_normal.png",
                            "Level 1", 72);
  // This relies on the button having a child named "Text" that carries a Label; the result of the
  // lookup is used unchecked.
  menu.lab_level = play.node().find("Text")->getComponent<Label>();
  play.onClick.add([&menu] { menu.onClick(UIMainButton::btn_start); });

  Button& levels = ui::button(group, "btn_level", {0, -540}, {400, 130},
                              "art/ui/button_medium_orange_normal.png", "Levels", 54);
  menu.lab_levels = levels.node().find("Text")->getComponent<Label>();
  levels.onClick.add([&menu] { menu.onClick(UIMainButton::btn_level); });

  Button& settings =
      ui::button(group, "btn_setting", {400, -790}, {150, 150}, "art/ui/button_small_blue_normal.png");
  ui::image(settings.node(), "Icon", {0, 4}, {96, 96}, "art/ui/icon_settings.png").raycastTarget = false;
  settings.onClick.add([&menu] { menu.onClick(UIMainButton::btn_setting); });

  Node& select = buildUILevel(screen, group, links);
  // Hidden already here, so it does not show over the menu before UIMain::start runs.
  select.setActive(false);
  // levelSelect finds the UILevel through this node; while it is null, the levels button opens
  // nothing.
  menu.Level = &select;
  return screen;
}

}  // namespace mervalo
