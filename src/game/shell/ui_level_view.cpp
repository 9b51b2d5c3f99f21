#include "game/shell/ui_level_view.h"

#include <string>

#include "engine/scene/button.h"
#include "engine/scene/image.h"
#include "engine/scene/label.h"
#include "engine/scene/node.h"
#include "engine/scene/rect_mask.h"
#include "engine/scene/scroll_rect.h"
#include "game/services/btn_effector.h"
#include "game/services/view_kit.h"
#include "game/shell/level_cell.h"
#include "game/shell/page_control.h"
#include "game/shell/page_view.h"
#include "game/shell/ui_level.h"
#include "game/shell/ui_main.h"

namespace mervalo {
namespace {

constexpr int kPages = 9;  // 300 levels at 35 a page
constexpr Vec2 kViewSize{1080, 1400};
constexpr float kViewY = -40;
// The buttons' columns sit at -415 ... 385 on a page: the page is set this far right to centre them.
constexpr float kGridOffset = 15;
constexpr Color kClear{1, 1, 1, 0};
constexpr Color kLockedText{0.42f, 0.44f, 0.54f, 1};  // reads on the grey face

Image& picture(Node& parent, std::string name, Vec2 pos, Vec2 size, std::string texture) {
  Image& image = ui::image(parent, std::move(name), pos, size, std::move(texture));
  image.raycastTarget = false;
  return image;
}

void buildPages(Node& view) {
  Node& content = view.createChild("Content");
  RectTransform& r = content.rectTransform();
  r.pivot = {0, 0.5f};
  content.setSize(kViewSize);
  content.setLocalPosition({-kViewSize.x / 2, 0});
  // Pages hang from the strip's left end: the pager widens the strip once it knows the page count.
  for (int p = 0; p < kPages; ++p) {
    Node& page = content.createChild("Page" + std::to_string(p));
    RectTransform& pr = page.rectTransform();
    pr.anchorMin = pr.anchorMax = {0, 0.5f};
    pr.sizeDelta = kViewSize;
    pr.anchoredPosition = {kViewSize.x * (static_cast<float>(p) + 0.5f) + kGridOffset, 0};
  }
}

void buildDots(Node& screen, PageView& pager) {
  constexpr float kStep = 72;
  Node& dots = ui::node(screen, "Dots", {0, -800}, {kStep * kPages, kStep});
  PageControl& control = dots.addComponent<PageControl>(pager);
  pager.toggleList = &dots;
  for (int p = 0; p < kPages; ++p) {
    const float x = (static_cast<float>(p) - (kPages - 1) / 2.0f) * kStep;
    Image& hit = ui::image(dots, "Dot" + std::to_string(p), {x, 0}, {kStep, kStep}, "", kClear);
    picture(hit.node(), "Off", {0, 0}, {40, 40}, "art/ui/dot_off.png");
    picture(hit.node(), "On", {0, 0}, {48, 48}, "art/ui/dot_on.png").node().setActive(false);
    Button& button = hit.node().addComponent<Button>();
    button.onClick.add([&control, p] { control.onClick(p); });
  }
}

}  // namespace

Node& buildLevelCell(Node& page, UILevel& select) {
  Image& face = ui::image(page, "LevelCell", {0, 0}, {180, 180}, "", kClear);
  Node& cell = face.node();
  LevelCell& level = cell.addComponent<LevelCell>(select);

  Node& locked = ui::fill(cell, "DisableCell");
  picture(locked, "Face", {0, 0}, {180, 180}, "art/ui/level_locked.png");
  picture(locked, "Lock", {0, -38}, {64, 64}, "art/ui/icon_lock.png");
  level.DisableCell = &locked;
  level.lab_DisableLevel = &ui::line(locked, "Text", {0, 26}, {150, 70}, "", 54, kLockedText);

  Node& open = ui::fill(cell, "EnableCell");
  level.EnableCell = &open;
  picture(open, "Face", {0, 0}, {180, 180}, "art/ui/level_open.png");
  level.lab_EnableLevel = &ui::line(open, "Text", {0, 22}, {150, 76}, "", 64);
  for (int k = 0; k < 3; ++k) {
    // A shallow arc, the middle star a little higher, as on the win dialog.
    level.Enable_Star[static_cast<std::size_t>(k)] =
        &picture(open, "Star" + std::to_string(k), {(k - 1) * 46.0f, k == 1 ? -44.0f : -50.0f}, {48, 48},
                 "art/ui/icon_star_off.png");
  }
  open.setActive(false);
  // Locked buttons take the tap and do nothing with it: only the unlocked look starts a level.
  Button& button = cell.addComponent<Button>();
  // Built under the hidden level select: the press feedback learns the 0.85 scale when it first shows.
  cell.addComponent<BtnEffector>();
  button.onClick.add([&level] {
    if (level.EnableCell && level.EnableCell->activeSelf()) level.startGame();
  });
  return cell;
}

Node& buildUILevel(Node& menuScreen, Node& menuGroup, const MenuLinks& links) {
  Node& screen = ui::fill(menuScreen, "Level");
  UILevel& select = screen.addComponent<UILevel>(links.pub, links.navigation, links.topBar, menuGroup);
  select.LevelCell = [&select](Node& page) -> Node& { return buildLevelCell(page, select); };

  Image& view = ui::image(screen, "PageView", {0, kViewY}, kViewSize, "", kClear);
  view.node().addComponent<RectMask>();
  ScrollRect& scroll = view.node().addComponent<ScrollRect>();
  buildPages(view.node());
  scroll.content = view.node().find("Content");
  PageView& pager = view.node().addComponent<PageView>();
  pager.content = scroll.content;
  // A flick turns the page: a drag a quarter of the screen long counts as half a page.
  pager.sensitivity = 1;
  select.PageView = &view.node();
  select.Content = scroll.content;
  buildDots(screen, pager);

  Image& ribbon = picture(screen, "Title", {0, 700}, {640, 130}, "art/ui/ribbon.png");
  select.lab_title = &ui::line(ribbon.node(), "Text", {0, 8}, {460, 84}, "Levels", 56);
  Button& back =
      ui::button(screen, "btn_back", {-440, 700}, {130, 130}, "art/ui/button_small_blue_normal.png");
  picture(back.node(), "Icon", {0, 4}, {84, 84}, "art/ui/icon_back.png");
  back.onClick.add([&select] { select.hide(); });
  return screen;
}

}  // namespace mervalo
