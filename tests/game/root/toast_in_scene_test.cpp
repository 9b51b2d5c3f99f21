// The toast as the root builds it: Main's panel carries TipsText, shows over the menu and never takes a tap.
#include <gtest/gtest.h>

#include "engine/scene/label.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "game/data/public.h"
#include "game/menus/tips_text.h"
#include "game/text/country_keys.h"
#include "game_scene_fixture.h"

namespace mervalo {
namespace {

class ToastInSceneTest : public testing::GameSceneTest {};

TEST_F(ToastInSceneTest, MainsPanelShowsAMessageOverTheMenuAndLetsTapsThrough) {
  bootToMenu();
  ASSERT_NE(main->toast(), nullptr);
  TipsText* toast = main->toast();
  ASSERT_NE(toast, nullptr);
  ASSERT_NE(toast->lab_text, nullptr);
  EXPECT_FALSE(main->toast()->node().activeSelf());

  toast->show("NOAD");
  EXPECT_EQ(labelText("Canvas/TipsText/lab_text"), "The AD failed to play. Please try again later");
  EXPECT_TRUE(main->toast()->node().activeInHierarchy());
  const Node* hit = scene.hitTest(main->toast()->node().worldRect().center());
  EXPECT_TRUE(hit == nullptr || (hit != &main->toast()->node() && !hit->isChildOf(main->toast()->node())));
  run(1.6);
  EXPECT_FALSE(main->toast()->node().activeSelf());
}

// The messages come from the text catalog for the key of the moment, the withdrawal one with the country's
// own minimum; an unknown key leaves the text as it was.
TEST_F(ToastInSceneTest, MessagesReadInTheLanguageOfTheCountryKey) {
  bootToMenu();
  TipsText& toast = *main->toast();
  struct Case {
    const char* key;
    TipsMessage message;
    const char* shown;
  };
  const Case cases[] = {
      {"Nigeria", TipsMessage::Draw, "You can't withdraw until you reach ₦25000"},
      {"Japan", TipsMessage::Draw, "5000円に達するまで出金できません"},
      {"Germany", TipsMessage::SpiritMax, "Keine Versuche mehr übrig"},
      {"Mexico", TipsMessage::NOAD, "El anuncio falló. Inténtalo más tarde"},
      {"Atlantis", TipsMessage::NOAD, "El anuncio falló. Inténtalo más tarde"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    state().Language = c.key;
    toast.show(c.message);
    EXPECT_EQ(labelText("Canvas/TipsText/lab_text"), c.shown);
    const Label* label = scene.find("Canvas/TipsText/lab_text")->getComponent<Label>();
    EXPECT_FALSE(label->overflows()) << "the message fits its panel";
  }
  // Every message of every key fits the panel on the shipped fonts.
  for (std::string_view key : kCountryKeys) {
    for (const TipsMessage message : {TipsMessage::NOAD, TipsMessage::SpiritMax, TipsMessage::Draw}) {
      state().Language = std::string(key);
      toast.show(message);
      const Label* label = scene.find("Canvas/TipsText/lab_text")->getComponent<Label>();
      EXPECT_FALSE(label->overflows()) << key << " " << static_cast<int>(message) << ": " << label->text();
    }
  }
  // Arabic-script withdrawal texts keep their Western digits through the shaper.
  state().Language = "Kuwait";
  toast.show(TipsMessage::Draw);
  EXPECT_NE(labelText("Canvas/TipsText/lab_text").find("50"), std::string::npos);
}

}  // namespace
}  // namespace mervalo
