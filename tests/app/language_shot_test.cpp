// The main menu and the fail dialog in a few scripts, drawn by the headless game at half size: every
// label's letters land inside its rectangle in the picture itself. With MERVALO_SCREENSHOT_DIR set
// (scripts/make-screenshots does) the pictures are kept there for the README.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "app/game_script_target.h"
#include "app/headless_game.h"
#include "engine/scene/label.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "game/board/game_layer.h"
#include "game/data/public.h"
#include "game/services/dialog.h"
#include "game/services/tips.h"
#include "game/shell/main.h"

namespace mervalo {
namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 540, kHeight = 960;  // half the canvas: one canvas unit is half a pixel
constexpr float kScale = 0.5f;

struct Language {
  const char* code;
  const char* key;
};
void PrintTo(const Language& language, std::ostream* out) { *out << language.key; }

class LanguageShot : public ::testing::TestWithParam<Language> {
 protected:
  void SetUp() override {
    dataDir = testing::freshDataDir();
    AppOptions options = testing::headlessOptions(dataDir, 1);
    options.country = GetParam().code;
    options.width = kWidth;
    options.height = kHeight;
    app = testing::startHeadlessGame(options);
    ASSERT_TRUE(app);
    target = std::make_unique<GameScriptTarget>(*app);
    const char* keep = std::getenv("MERVALO_SCREENSHOT_DIR");
    shots = keep && *keep ? fs::path(keep) : dataDir;
    fs::create_directories(shots);
  }
  void TearDown() override {
    target.reset();
    app.reset();
    fs::remove_all(dataDir);
  }

  void shoot(const std::string& name) {
    ASSERT_EQ(target->shot((shots / name).string()).error, "");
    EXPECT_GT(fs::file_size(shots / name), 10000u);
  }

  // Labels under `path` whose drawn pixels (the picture with the label less the one without) reach out
  // of the label's rectangle, or fill other rows than the layout's ink (letters cut at the box's edge
  // are drawn short of it), by more than a pixel.
  std::vector<std::string> drawnAmiss(const std::string& path) {
    std::vector<std::string> found;
    const PixelImage with = app->screenshot();
    EXPECT_EQ(with.width, kWidth);
    const CommandResult answer = target->tree(path);
    EXPECT_EQ(answer.error, "") << path;
    for (const auto& node : answer.value["nodes"]) {
      if (!node.contains("text") || node["text"].get<std::string>().empty()) continue;
      const std::string at = node["path"].get<std::string>();
      Node* label = app->scene().find(at);
      label->setActive(false);
      const PixelImage without = app->screenshot();
      label->setActive(true);
      int left = kWidth, right = -1, top = kHeight, bottom = -1;
      for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
          const size_t k = (static_cast<size_t>(y) * kWidth + x) * 4;
          if (std::equal(&with.rgba[k], &with.rgba[k + 3], &without.rgba[k])) continue;
          left = std::min(left, x), right = std::max(right, x);
          top = std::min(top, y), bottom = std::max(bottom, y);
        }
      if (right < 0) continue;  // nothing drawn here (covered, or transparent)
      const Rect box = label->worldRect();
      const auto& lines = label->getComponent<Label>()->layout().lines;
      const float inkTop = (box.y + lines.front().origin.y + lines.front().inkTop) * kScale;
      const float inkBottom = (box.y + lines.back().origin.y + lines.back().inkBottom) * kScale;
      const float slack = 1.5f;
      const auto off = [&](float drawn, float expected) { return std::abs(drawn - expected) > slack; };
      if (left < box.x * kScale - slack || right + 1 > (box.x + box.w) * kScale + slack ||
          top < box.y * kScale - slack || bottom + 1 > (box.y + box.h) * kScale + slack ||
          off(static_cast<float>(top), inkTop) || off(static_cast<float>(bottom + 1), inkBottom))
        found.push_back(at + ": " + node["text"].get<std::string>() + " drawn in rows " +
                        std::to_string(top) + ".." + std::to_string(bottom + 1) + " of " +
                        std::to_string(box.y * kScale) + ".." + std::to_string((box.y + box.h) * kScale));
    }
    return found;
  }

  fs::path dataDir, shots;
  std::unique_ptr<GameApp> app;
  std::unique_ptr<GameScriptTarget> target;
};

TEST_P(LanguageShot, MenuAndFailDialogDrawEveryLabelInsideItsBox) {
  const std::string key = GetParam().key;
  target->wait(12);  // start-up done, main menu showing
  ASSERT_EQ(Public::Instance().Language, key);
  const std::vector<std::string> none;
  shoot("lang_" + key + "_menu.png");
  EXPECT_EQ(drawnAmiss("Canvas/UIMain"), none);

  // The board behind the fail dialog, as a lost level leaves it.
  Main& main = app->main();
  main.UIMain->setActive(false);
  main.GameMgr->setActive(true);
  main.gameLayer()->init(0);
  Tips& tips = *app->scene().find("Canvas/Tips")->getComponent<Tips>();
  tips.TipsFail->show();
  target->wait(1);
  shoot("lang_" + key + "_dialog.png");
  EXPECT_EQ(drawnAmiss("Canvas/Tips/TipsFail"), none);
}

INSTANTIATE_TEST_SUITE_P(Scripts, LanguageShot,
                         ::testing::Values(Language{"LANG_EG", "Egypt"}, Language{"LANG_PK", "Pakistan"},
                                           Language{"LANG_TH", "Thailand"}, Language{"LANG_KR", "Korea"},
                                           Language{"LANG_JP", "Japan"}, Language{"LANG_IN", "India"},
                                           Language{"LANG_ET", "Ethiopia"}, Language{"LANG_DE", "Germany"}),
                         [](const auto& info) { return std::string(info.param.key); });

}  // namespace
}  // namespace mervalo
