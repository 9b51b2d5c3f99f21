/*
 * Tests the money display and the money button on a top bar built without the rest of the game.
 * The fixture binds the state to a store in memory, builds the sound, energy and bar components,
 * and runs one frame before a case begins. Cases then change the stored balances, the country key
 * or the sound switch and look at the label, the picture or the recorded audio calls. The time
 * client has no HTTP client, so nothing is requested.
 */
#include "game/economy/main_bg.h"

#include <gtest/gtest.h>

#include "../services/audio_recorder.h"
#include "engine/scene/button.h"
#include "engine/scene/image.h"
#include "engine/scene/label.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/services/log_sink.h"
#include "engine/services/prefs_store.h"
#include "game/data/public.h"
#include "game/economy/http_server.h"
#include "game/economy/main_bg_view.h"
#include "game/economy/spirit_manager.h"
#include "game/services/scene_flow.h"
#include "game/services/sound_manager.h"

namespace mervalo {
namespace {

using Call = testing::AudioRecorder::Call;

// The bar's way to the dialogs, which these cases never open.
struct NoDialogs : RefillOffers, CashScreens {
  void showTipsMainNoGold() override {}
  void showTipsMainNoSpirit(std::function<void()>) override {}
  void showTipsMainMoney() override {}
  void showWangzhuan() override {}
};

class MainBGTest : public ::testing::Test {
 protected:
  MainBGTest() {
    pub.bind(&prefs, nullptr, nullptr);
    Node& player = scene.root().createChild("SoundManager");
    SoundManager& sound = player.addComponent<SoundManager>(pub, &audio);
    sound.loadClips();
    TimeClient& time = scene.root().addComponent<TimeClient>(nullptr, "", NullLog::instance());
    SpiritManager& spirits = scene.root().addComponent<SpiritManager>(pub, NullLog::instance(), time);
    bar = &buildMainBG(scene.root(), NullLog::instance(), pub, sound, spirits, dialogs, dialogs);
    // Numbered names let a case read from the shown picture which entry the bar chose.
    for (int i = 0; i < kCountryCount; ++i) bar->res_money[i] = "money" + std::to_string(i);
    scene.update(1.0f / 60);
    // Drops what was recorded during set-up, so a case counts its own sounds.
    audio.calls.clear();
  }

  std::string shownText() const { return bar->txt_money->text(); }
  std::string shownPicture() const { return bar->img_money->texture; }

  MemoryPrefsStore prefs;
  testing::AudioRecorder audio;
  NoDialogs dialogs;
  Public pub;  // the run's state, before the scene whose components refer to it
  Scene scene;
  MainBG* bar = nullptr;
};

TEST_F(MainBGTest, MoneyShowsTheBalanceAndPictureOfTheCountryKey) {
  prefs.setFloat("MoneyUSD", 1.5f);
  prefs.setFloat("MoneyJPY", 1234.5f);
  prefs.setFloat("MoneyTRY", 0.25f);
  struct Case {
    const char* key;
    const char* text;
    const char* picture;
  };
  // France and Kuwait show the USD balance under their own pictures, while Turkey and Japan read
  // theirs. The yen amount has no decimals and is rounded up and grouped: 1234.5 becomes "1,235".
  // The order matters: the unknown key comes last and must leave Japan's text and picture
  // standing.
  const Case cases[] = {
      {"America", "1.50", "money2"},  {"France", "1.50", "money10"}, {"Turkey", "0.25", "money12"},
      {"Kuwait", "1.50", "money34"},  {"Russia", "0", "money0"},     {"Japan", "1,235", "money3"},
      {"america", "1,235", "money3"},  // not a key: the display keeps what it showed
  };
  for (const Case& c : cases) {
    pub.Language = c.key;
    // Setting the key alone does not redraw the bar; this call reads the key and the balance
    // again.
    bar->refreshMoney();
    EXPECT_EQ(shownText(), c.text) << c.key;
    EXPECT_EQ(shownPicture(), c.picture) << c.key;
  }
}

TEST_F(MainBGTest, MoneyButtonPlaysTheClickUnlessSoundIsOff) {
  pub.isSound = true;
  bar->title_money->getComponent<Button>()->onClick.invoke();
  ASSERT_EQ(audio.calls.size(), 1u);
  EXPECT_EQ(audio.calls[0], (Call{"play", 1, "sound/click.ogg", false}));

  audio.calls.clear();
  pub.isSound = false;
  // Calls the handler directly, without the button; the sound switch is read at the moment of the
  // click.
  bar->onTitleMoney();
  EXPECT_TRUE(audio.calls.empty());
}

}  // namespace
}  // namespace mervalo
