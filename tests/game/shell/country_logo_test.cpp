// The per-country pictures: the logos of the loading screen and the main menu, the picker's flag buttons.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "../root/game_scene_fixture.h"
#include "engine/scene/image.h"
#include "engine/scene/node.h"
#include "engine/services/resource_source.h"
#include "game/data/public.h"
#include "game/shell/loading.h"
#include "game/shell/main.h"
#include "game/shell/ui_main.h"
#include "game/text/country_keys.h"
#include "game/text/tips_language.h"

namespace mervalo {
namespace {

// Reads from the source tree, not through the game's resources. A file that cannot be opened gives
// an empty string, which then fails the isPng check.
std::string shippedBytes(const std::string& picture) {
  std::ifstream in(MERVALO_SOURCE_DIR "/assets/" + picture, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Searching backwards from position 0 can match only at the very start, so this is a prefix test
// for the eight-byte PNG signature.
bool isPng(const std::string& bytes) { return bytes.rfind("\x89PNG\r\n\x1a\n", 0) == 0; }

TEST(CountryPictures, EachCountryHasItsOwnLogoAndFlagButtons) {
  // The sets hold file contents, not names: two files with the same bytes collapse into one entry
  // and the count below comes out short.
  std::set<std::string> logos, buttons;
  for (int i = 0; i < kCountryCount; ++i) {
    const std::string_view key = kCountryKeys[static_cast<std::size_t>(i)];
    const std::string logo = logoPicture(key);
    const std::string bytes = shippedBytes(logo);
    EXPECT_TRUE(isPng(bytes)) << key << ": " << logo;
    logos.insert(bytes);
    for (const std::string& picture : TipsLanguage::flagPictures(i)) {
      const std::string button = shippedBytes(picture);
      EXPECT_TRUE(isPng(button)) << key << ": " << picture;
      buttons.insert(button);
    }
  }
  EXPECT_EQ(logos.size(), static_cast<std::size_t>(kCountryCount)) << "no two logos alike";
  EXPECT_EQ(buttons.size(), static_cast<std::size_t>(2 * kCountryCount)) << "no two buttons alike";
  EXPECT_EQ(logoPicture("Atlantis"), "");
  // kCountryCount is one past the last index, and an index out of range gives empty pictures.
  EXPECT_EQ(TipsLanguage::flagPictures(kCountryCount), TipsLanguage::Pictures{});
}

class CountryLogoTest : public testing::GameSceneTest {};

// In order: an unknown key after a known one keeps that one's picture.
struct LogoCase {
  const char* key;
  const char* picture;
};
// Both tests walk this table without a reset in between, so the order of the rows matters:
// "Atlantis" keeps logo_16 from Bengal and the empty key keeps logo_32 from Sweden.
constexpr LogoCase kLogoCases[] = {
    {"Russia", "art/ui/logo_00.png"},   {"Korea", "art/ui/logo_01.png"},
    {"America", "art/ui/logo_02.png"},  {"Bengal", "art/ui/logo_16.png"},
    {"Atlantis", "art/ui/logo_16.png"}, {"SouthAfrica", "art/ui/logo_17.png"},
    {"Sweden", "art/ui/logo_32.png"},   {"", "art/ui/logo_32.png"},
    {"Kuwait", "art/ui/logo_34.png"},   {"kuwait", "art/ui/logo_34.png"},
};

TEST_F(CountryLogoTest, LoadingScreenShowsTheLogoOfTheCurrentKey) {
  boot();
  ASSERT_NE(main->loading(), nullptr);
  Loading& loading = *main->loading();
  // Ties the member to the node on screen, so the checks made through the pointer hold for what
  // the player sees.
  ASSERT_EQ(loading.Logo, scene.find("Canvas/Loading/Title")->getComponent<Image>());
  for (const LogoCase& c : kLogoCases) {
    state().Language = c.key;
    loading.changeLogo();
    EXPECT_EQ(loading.Logo->texture, c.picture) << c.key;
    EXPECT_TRUE(loading.Logo->node().activeSelf()) << c.key;
  }
}

// The fixture's files with some still on their way, as a page streams them.
class LateFiles final : public ResourceSource {
 public:
  explicit LateFiles(const ResourceSource& files) : files_(files) {}
  // The transparent comparison lets count() take a string_view without building a string.
  std::set<std::string, std::less<>> onTheWay;
  std::optional<std::string> read(std::string_view path) const override {
    // A late file reads as nullopt, and only arriving() tells that it is still to come.
    if (arriving(path)) return std::nullopt;
    return files_.read(path);
  }
  std::string filePath(std::string_view path) const override { return files_.filePath(path); }
  bool arriving(std::string_view path) const override { return onTheWay.count(path) > 0; }

 private:
  // Held by reference, so the wrapped source must outlive this one.
  const ResourceSource& files_;
};

TEST_F(CountryLogoTest, LoadingScreenKeepsItsLogoUntilTheNewOneHasArrived) {
  LateFiles late(resources);
  late.onTheWay = {"art/ui/logo_03.png"};
  GameContext with = context();
  with.resources = &late;
  main = &bootOn(live(), with);
  run(0.1);
  Loading& loading = *main->loading();
  EXPECT_EQ(loading.Logo->texture, "art/ui/logo_02.png");
  state().Language = "Japan";
  loading.changeLogo();
  // A full second of frames, so a logo that was swapped or blanked while its file is late would
  // show up here.
  run(1);
  EXPECT_EQ(loading.Logo->texture, "art/ui/logo_02.png") << "still America's while Japan's is on its way";
  late.onTheWay.clear();
  // changeLogo is not called again: the loading screen has to pick up the pending picture by
  // itself on a later frame.
  run(0.1);
  EXPECT_EQ(loading.Logo->texture, "art/ui/logo_03.png");
}

TEST_F(CountryLogoTest, MainMenuShowsTheLogoOfTheCurrentKey) {
  bootToMenu();
  UIMain& menu = *main->uiMain();
  ASSERT_EQ(menu.Logo, scene.find("Canvas/UIMain/UI/Title")->getComponent<Image>());
  EXPECT_EQ(menu.Logo->texture, "art/ui/logo_02.png") << "America at the start";
  for (const LogoCase& c : kLogoCases) {
    state().Language = c.key;
    // The menu follows the language only through this call, made after the key has changed, and an
    // unknown key keeps the previous logo here too.
    menu.refreshLanguage();
    EXPECT_EQ(menu.Logo->texture, c.picture) << c.key;
  }
}

}  // namespace
}  // namespace mervalo
