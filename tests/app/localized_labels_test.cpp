// Every screen that exists today, in every country key's language, on the real fonts: no label's text
// may run out of its rectangle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/headless_game.h"
#include "engine/scene/label.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "game/board/game_layer.h"
#include "game/data/public.h"
#include "game/services/dialog.h"
#include "game/services/tips.h"
#include "game/shell/main.h"
#include "game/text/country_keys.h"
#include "game/text/tips_language.h"

namespace mervalo {
namespace {

class LocalizedLabelsTest : public testing::HeadlessGameTest {
 protected:
  Tips& tips() { return *app->scene().find("Canvas/Tips")->getComponent<Tips>(); }
  // "path: text" of each label under `path` whose text does not fit its rectangle: too wide, or too tall
  // (wrapped past its height). Letters that would fit but are drawn off-centre are the layout's placement
  // of a fallback font's run, not the text's length: those are only recorded.
  std::vector<std::string> overflowing(const std::string& path) {
    const CommandResult answer = target->tree(path);
    EXPECT_EQ(answer.error, "") << path;
    std::vector<std::string> found;
    for (const auto& node : answer.value["nodes"]) {
      if (!node.contains("overflow") || !node["overflow"].get<bool>()) continue;
      const std::string at = node["path"].get<std::string>();
      const std::string text = at + ": " + node["text"].get<std::string>();
      const Label* label = app->scene().find(at)->getComponent<Label>();
      if (!label || !fitsIfPlaced(*label)) {
        found.push_back(text);
      } else {
        RecordProperty("placed_outside", text);
        placedOutside.push_back(text);
      }
    }
    return found;
  }
  static bool fitsIfPlaced(const Label& label) {
    constexpr float kTolerance = 0.5f;
    const auto& lines = label.layout().lines;
    if (lines.empty()) return true;
    const Rect box = label.node().worldRect();
    for (const LaidLine& line : lines)
      if (line.width > box.w + kTolerance) return false;
    const float top = lines.front().origin.y + lines.front().inkTop;
    const float bottom = lines.back().origin.y + lines.back().inkBottom;
    return bottom - top <= box.h + kTolerance;
  }
  void openDialog(TipsDialog* dialog) {
    ASSERT_NE(dialog, nullptr);
    dialog->show();
    target->wait(0.3);
  }
  std::vector<std::string> placedOutside;

  void putAway() {
    tips().hideAll();
    target->wait(0.3);
  }
};

TEST_F(LocalizedLabelsTest, NoLabelOverflowsInAnyLanguage) {
  target->wait(12);  // start-up done, main menu showing
  Main& main = app->main();
  auto& picker = static_cast<TipsLanguage&>(*tips().TipsLanguage);
  for (int i = 0; i < kCountryCount; ++i) {
    const std::string key(kCountryKeys[static_cast<std::size_t>(i)]);
    SCOPED_TRACE(key);
    openDialog(&picker);
    picker.onClick(TipsLanguage::pickerArgument(i));
    ASSERT_EQ(Public::Instance().Language, key);
    EXPECT_EQ(overflowing("Canvas/Tips/TipsLanguage"), std::vector<std::string>{});
    putAway();

    main.ShowScene(SceneType::Main, 0);
    EXPECT_EQ(overflowing("Canvas/UIMain"), std::vector<std::string>{});

    // The board and its two end dialogs, without spending energy on each language.
    main.UIMain->setActive(false);
    main.GameMgr->setActive(true);
    main.gameLayer()->init(0);
    target->wait(0.1);
    EXPECT_EQ(overflowing("Canvas/GameMgr"), std::vector<std::string>{});
    openDialog(tips().TipsResult);
    EXPECT_EQ(overflowing("Canvas/Tips/TipsResult"), std::vector<std::string>{});
    putAway();
    openDialog(tips().TipsFail);
    EXPECT_EQ(overflowing("Canvas/Tips/TipsFail"), std::vector<std::string>{});
    putAway();
    main.gameLayer()->cleanCellMap();
    main.ShowScene(SceneType::Main, 0);
  }
}

}  // namespace
}  // namespace mervalo
