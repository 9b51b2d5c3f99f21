// The scripted mode's answers about the real game: the clock, level starts and the open dialog.
#include "app/game_script_target.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/game_app.h"
#include "app/headless_game.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "game/data/public.h"
#include "game/services/dialog.h"
#include "game/services/tips.h"
#include "game/services/view_kit.h"

namespace mervalo {
namespace {

class GameScriptTargetTest : public testing::HeadlessGameTest {
 protected:
  nlohmann::json state() { return target->state().value; }
};

TEST_F(GameScriptTargetTest, WaitReportsTheSecondsOfTheWholeFramesRun) {
  struct Case {
    double wait;
    double t;
  };
  const Case cases[] = {{12, 12}, {0.5, 12.5}, {7.25, 19.75}, {1.0 / 60, 19.766667}, {600, 619.766667}};
  for (const Case& c : cases) {
    const CommandResult answer = target->wait(c.wait);
    ASSERT_EQ(answer.error, "");
    EXPECT_EQ(answer.value["t"].get<double>(), c.t) << "after wait " << c.wait;
  }
}

TEST_F(GameScriptTargetTest, PlayRefusesALevelIndexPastTheLastAndSpendsNothing) {
  target->wait(12);
  const int levels = static_cast<int>(Public::Instance().LevelInfo.size());
  ASSERT_EQ(levels, 300);

  for (int level : {levels, levels + 1}) {
    EXPECT_NE(target->play(level).error, "") << level;
    const nlohmann::json s = state();
    EXPECT_EQ(s["scene"], "Main") << level;
    EXPECT_EQ(s["spirit"], 20) << level;
  }
  EXPECT_EQ(target->play(levels - 1).error, "");
  const nlohmann::json s = state();
  EXPECT_EQ(s["scene"], "Game");
  EXPECT_EQ(s["level"], levels - 1);
  EXPECT_EQ(s["spirit"], 19);
}

TEST_F(GameScriptTargetTest, DialogNamesOnlyADialogThatIsShowing) {
  target->wait(12);
  Node* host = app->scene().find("Canvas/Tips");
  ASSERT_NE(host, nullptr);
  Tips* tips = host->getComponent<Tips>();
  Node& n = ui::node(*host, "TipsMenu", {0, 0}, {600, 400});
  n.setActive(false);
  TipsDialog& menu = n.addComponent<TipsDialog>(DialogId::TipsMenu);
  tips->TipsMenu = &menu;

  menu.show();
  EXPECT_EQ(state()["dialog"], "TipsMenu");
  // Its own close (a button of the dialog, not the mask) leaves the name in the host.
  menu.close();
  target->wait(0.5);
  ASSERT_EQ(tips->tipsTypeName(), "TipsMenu");
  EXPECT_EQ(state()["dialog"], "");

  // A name the host has no dialog for is no open dialog either.
  host->setActive(true);
  tips->setTipsType(DialogId::TipsMoney);
  EXPECT_EQ(state()["dialog"], "");
}

}  // namespace
}  // namespace mervalo
