#include "game/shell/ui_main_view.h"

#include "engine/scene/button.h"
#include "engine/scene/image.h"
#include "engine/scene/label.h"
#include "engine/scene/node.h"
#include "game/services/view_kit.h"
#include "game/shell/loading.h"
#include "game/shell/ui_main.h"

namespace mervalo {

Node& buildUIMain(Node& parent) {
  Node& screen = ui::fill(parent, "UIMain");
  UIMain& menu = screen.addComponent<UIMain>();
  Node& group = ui::fill(screen, "UI");
  menu.UI = &group;

  menu.Logo = &ui::image(group, "Title", {0, 540}, {900, 330}, logoPicture("America"));
  menu.Logo->raycastTarget = false;
  // A few tiles under the title say what the game is at a glance.
  const char* tiles[] = {"tile_00", "tile_06", "tile_02", "tile_11", "tile_04"};
  for (int i = 0; i < 5; ++i) {
    Node& face = ui::image(group, std::string("Deco") + char('0' + i),
                           {-260.0f + 130 * i, 300.0f + (i % 2) * 24}, {120, 130}, "art/tiles/tile_face.png")
                     .node();
    face.getComponent<Image>()->raycastTarget = false;
    ui::image(face, "Picture", {0, 6}, {92, 92}, std::string("art/tiles/") + tiles[i] + ".png")
        .raycastTarget = false;
  }

  Button& play = ui::button(group, "btn_play", {0, -330}, {520, 150}, "art/ui/button_large_green_normal.png",
                            "Level 1", 64);
  menu.lab_level = play.node().find("Text")->getComponent<Label>();
  play.onClick.add([&menu] { menu.onClick(UIMainButton::btn_start); });

  Button& levels = ui::button(group, "btn_level", {0, -500}, {340, 120},
                              "art/ui/button_medium_orange_normal.png", "Levels", 48);
  menu.lab_levels = levels.node().find("Text")->getComponent<Label>();
  levels.onClick.add([&menu] { menu.onClick(UIMainButton::btn_level); });

  Button& settings =
      ui::button(group, "btn_setting", {400, -780}, {150, 150}, "art/ui/button_small_blue_normal.png");
  ui::image(settings.node(), "Icon", {0, 4}, {96, 96}, "art/ui/icon_settings.png").raycastTarget = false;
  settings.onClick.add([&menu] { menu.onClick(UIMainButton::btn_setting); });
  return screen;
}

}  // namespace mervalo
