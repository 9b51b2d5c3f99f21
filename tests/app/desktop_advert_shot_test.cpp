// The desktop host's adverts as the player sees them, drawn by the headless game over the main menu. With
// MERVALO_SCREENSHOT_DIR set (scripts/make-screenshots does) the pictures are kept there for the README.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/game_app.h"
#include "app/headless_game.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "game/bridge/cross_android_object.h"
#include "runtime/game_script_target.h"

namespace mervalo {
namespace {

namespace fs = std::filesystem;

// Opens the desktop host's rewarded video and interstitial over the main menu, takes a picture of
// each and checks the look by sampling pixels. Node positions come from the scene in canvas units,
// and pixel() turns them into places in the picture, so the checks hold at any picture size. The
// same pictures are written as files, into the folder named by the environment if there is one.
struct Rgb {
  int r, g, b;
};

// Maps a point on the 1080 by 1920 canvas to the picture and reads its colour, four bytes to a
// pixel with alpha dropped. In a picture 540 wide and 960 high, canvas point 1050, 1890 is column
// 525 of row 945. The point must lie inside the canvas, since nothing is clamped: x at 1080 would
// already be one column too far.
Rgb pixel(const PixelImage& image, Vec2 canvas) {
  const int x = static_cast<int>(canvas.x * static_cast<float>(image.width) / 1080);
  const int y = static_cast<int>(canvas.y * static_cast<float>(image.height) / 1920);
  const auto* p = &image.rgba[(static_cast<size_t>(y) * static_cast<size_t>(image.width) + x) * 4];
  return {p[0], p[1], p[2]};
}
// The plain mean of the channels in whole numbers, from 0 for black to 255 for white.
int brightness(Rgb c) { return (c.r + c.g + c.b) / 3; }

class DesktopAdvertShot : public testing::HeadlessGameTest {
 protected:
  void SetUp() override {
    HeadlessGameTest::SetUp();
    const char* keep = std::getenv("MERVALO_SCREENSHOT_DIR");
    // An empty variable counts as unset, and the pictures then go into the test's data folder.
    shots = keep && *keep ? fs::path(keep) : dataDir;
    fs::create_directories(shots);
    target->wait(12);
  }
  Vec2 centreOf(const std::string& path) { return app->scene().find(path)->worldRect().center(); }
  // The picture written, and what it shows.
  PixelImage shoot(const std::string& name) {
    EXPECT_EQ(target->shot((shots / name).string()).error, "");
    EXPECT_GT(fs::file_size(shots / name), 10000u);
    // No time passes between the file and this second picture, so the checks below look at the
    // same moment as the file shows.
    return app->screenshot();
  }
  // Dark all round, a light card in the middle with dark letters on it.
  void expectAdvertLook(const PixelImage& image, const std::string& overlay) {
    for (Vec2 corner : {Vec2{30, 30}, Vec2{1050, 1890}, Vec2{30, 1890}})
      EXPECT_LT(brightness(pixel(image, corner)), 40) << overlay << " at " << corner.x << "," << corner.y;
    const Vec2 card = centreOf(overlay + "/Card");
    EXPECT_NEAR(card.x, 540, 1) << "centred";
    EXPECT_GT(brightness(pixel(image, {card.x - 400, card.y})), 200) << "the card is light";
    // Steps along the title's middle line, 500 canvas units in steps of 2, which makes 250
    // samples. More than 20 must be dark, so an empty title or one in the card's own colour fails.
    int dark = 0;
    const Vec2 title = centreOf(overlay + "/Card/Title");
    for (float x = title.x - 250; x < title.x + 250; x += 2)
      dark += brightness(pixel(image, {x, title.y})) < 120;
    EXPECT_GT(dark, 20) << "the title's letters are drawn";
    const nlohmann::json nodes = target->tree(overlay).value["nodes"];
    ASSERT_GE(nodes.size(), 4u);
    // Nodes without an overflow entry are passed over. For the others the text must fit its box.
    for (const auto& n : nodes)
      if (n.contains("overflow")) {
        EXPECT_FALSE(n["overflow"]) << n["path"] << ": " << n["text"];
      }
  }

  fs::path shots;
};

TEST_F(DesktopAdvertShot, RewardedVideoAndInterstitialCoverTheMenuWithALegibleCard) {
  app->runtime().bridge()->showRewardedVideo([](VideoOutcome) {});
  // The video loads for a second and counts down for five, so at 6.5 s the close button is
  // showing.
  target->wait(6.5);
  ASSERT_TRUE(app->scene().find("Canvas/DesktopAdvert/btn_close")->activeInHierarchy());
  const PixelImage advert = shoot("desktop_advert.png");
  expectAdvertLook(advert, "Canvas/DesktopAdvert");
  const Rgb close = pixel(advert, centreOf("Canvas/DesktopAdvert/btn_close") + Vec2{-45, 0});
  EXPECT_GT(close.r, close.g + 80) << "the red close button";
  ASSERT_EQ(target->tap("Canvas/DesktopAdvert/btn_close").error, "");
  target->wait(1);

  app->runtime().bridge()->showInterstitialAd();
  target->wait(0.5);
  expectAdvertLook(shoot("desktop_interstitial.png"), "Canvas/DesktopInterstitial");
}

}  // namespace
}  // namespace mervalo
