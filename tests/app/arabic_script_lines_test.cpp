// The Arabic and Urdu screens draw every line that does not wrap exactly as the shipped game drew it before
// lines were broken in reading order: the same characters in the same order and the same pixels. The golden
// file was written by the game as it was; MERVALO_WRITE_GOLDEN=1 writes it again from the game as it is.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/dialog_screens.h"
#include "engine/scene/label.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/text/utf8.h"
#include "game/board/game_layer.h"
#include "game/data/public.h"
#include "game/economy/choose_pay_popup.h"
#include "game/menus/tips_text.h"
#include "game/services/dialog.h"
#include "game/services/tips.h"
#include "game/shell/loading.h"
#include "game/shell/main.h"
#include "game/text/country_keys.h"
#include "platform/text/font_text_rasterizer.h"

namespace mervalo {
namespace {

// Read by the comparison at the end of the test, or overwritten there when the golden is written
// again. Each row holds six fields split by '|'.
constexpr const char* kGolden = MERVALO_TEST_DATA "/golden/arabic_script_lines.txt";
// Each key is stored as the language and also begins the rows of its screens, so removing or
// renaming one here makes its rows in the golden count as no longer drawn.
constexpr const char* kArabicScriptKeys[] = {"Egypt", "SaudiArabia", "UnitedArabEmirates",
                                             "Qatar", "Kuwait",      "Pakistan"};

// Decodes one character at a time and joins the codes with spaces: "A" followed by U+0628 gives
// "0041 0628". Hex digits and spaces cannot clash with the '|' or the line break that frame a
// golden row, whatever the label says.
std::string hexCodes(std::string_view utf8) {
  std::string out;
  for (size_t i = 0; i < utf8.size();) {
    const DecodedChar c = decodeUtf8(utf8, i);
    char hex[16];
    std::snprintf(hex, sizeof hex, "%s%04X", out.empty() ? "" : " ", static_cast<unsigned>(c.code));
    out += hex;
    i += c.bytes;
  }
  return out;
}

// The size goes in front of the hash because the hash runs over the bytes alone: a 2x3 and a 3x2
// image with equal bytes still differ.
std::string pixelHash(const PixelImage& image) {
  std::uint64_t h = 1469598103934665603ull;  // FNV-1a
  const auto mix = [&](std::uint8_t byte) { h = (h ^ byte) * 1099511628211ull; };
  for (std::uint8_t byte : image.rgba) mix(byte);
  char out[64];
  std::snprintf(out, sizeof out, "%dx%d:%016llx", image.width, image.height,
                static_cast<unsigned long long>(h));
  return out;
}

// One drawn line of one label: "key|path|line k of n|paragraphs|codes|pixels".
struct DrawnLine {
  std::string where;  // key|path|k
  // Set on every line of a label or on none, since it compares the label's line count with its
  // paragraph count.
  bool wrapped = false;
  std::string codes, pixels;
};

class ArabicScriptLinesTest : public testing::DialogScreensTest {
 protected:
  // Stores the laid-out lines of every non-empty label that the tree lists under `path`. `key`
  // must differ between two states of the same screen, or the later lines replace the earlier. A
  // failed assertion here leaves only this function; the test goes on.
  void collect(const std::string& key, const std::string& path) {
    const CommandResult answer = target->tree(path);
    ASSERT_EQ(answer.error, "") << path;
    for (const auto& node : answer.value["nodes"]) {
      if (!node.contains("text")) continue;
      const std::string at = node["path"].get<std::string>();
      const Label* label = app->scene().find(at)->getComponent<Label>();
      if (!label || label->text().empty()) continue;
      const TextLayout& layout = label->layout();
      // "a\nb" holds two paragraphs: two laid lines mean nothing wrapped, three mean some
      // paragraph did.
      const size_t paragraphs =
          1 + static_cast<size_t>(std::count(label->text().begin(), label->text().end(), '\n'));
      for (size_t k = 0; k < layout.lines.size(); ++k) {
        DrawnLine line;
        line.where = key + "|" + at + "|" + std::to_string(k);
        line.wrapped = layout.lines.size() != paragraphs;
        line.codes = hexCodes(layout.lines[k].text);
        // Rendered afresh from the line's text and font, so the label's colour and position do not
        // enter the hash.
        line.pixels = pixelHash(fonts.render(layout.lines[k].text, label->style().font));
        lines[line.where] = line;
      }
    }
  }

  // Ordered by `where`, which keeps the rows of a rewritten golden in a stable order.
  std::map<std::string, DrawnLine> lines;
};

TEST_F(ArabicScriptLinesTest, LinesThatDoNotWrapDrawAsTheyDidBefore) {
  target->wait(1);
  Loading* loading = app->main().loading();
  ASSERT_NE(loading, nullptr);
  for (const char* key : kArabicScriptKeys) {
    app->runtime().state().record().setLanguage(key);
    loading->changeLogo();
    loading->policyView->setActive(true);
    target->wait(0.1);
    collect(key, "Canvas/Loading");
    loading->policyView->setActive(false);
  }
  // With the waits above this makes about 12.6 seconds (1 + 6 × 0.1 + 11), by which time the main
  // menu has replaced the loading screen.
  target->wait(11);
  Main& main = app->main();
  TipsText& toast = *main.toast();
  for (const char* key : kArabicScriptKeys) {
    app->runtime().state().record().setLanguage(key);
    main.refreshLanguage();
    main.showScene(SceneType::Main, 0);
    target->wait(0.1);
    collect(key, "Canvas/UIMain");
    collect(key, "Canvas/MainBG");
    // Numbers the toasts, which share one path: "Egypt:toast0" to "Egypt:toast2".
    int shown = 0;
    for (TipsMessage message : {TipsMessage::NOAD, TipsMessage::SpiritMax, TipsMessage::Draw}) {
      toast.show(message);
      target->wait(0.1);
      collect(key + std::string(":toast") + std::to_string(shown++), "Canvas/TipsText");
    }
    // Lets the last toast run out before the dialogs open.
    target->wait(TipsText::kVisibleSeconds + TipsText::kFadeSeconds);
    for (TipsDialog* refill :
         {tips().TipsNoGold, tips().TipsNoSpirit, tips().TipsMoney, tips().TipsMenu, tips().TipsFail,
          tips().TipsResult, tips().TipsGameMenu, tips().TipsLanguage}) {
      openDialog(refill);
      collect(key, "Canvas/Tips/" + std::string(refill->tipsName()));
      putAway();
    }
    auto& cards = static_cast<ChoosePayPopup&>(*tips().ChoosePay);
    for (int panel : {0, 1}) {
      // Chosen while the dialog is closed; the suffix below keeps the two panels' lines apart.
      cards.ChooseType = panel;
      openDialog(&cards);
      collect(key + std::string(":panel") + std::to_string(panel), "Canvas/Tips/ChoosePay");
      putAway();
    }
    // The board and the cash panel of the reward dialog, without spending energy.
    main.menuScreen()->setActive(false);
    main.boardScreen()->setActive(true);
    main.gameLayer()->init(0);
    target->wait(0.1);
    collect(key, "Canvas/GameMgr");
    app->runtime().state().isWangzhuan = true;
    openDialog(tips().TipsResult);
    collect(key + std::string(":cash"), "Canvas/Tips/TipsResult");
    putAway();
    // Put back so that the next language's plain TipsResult is collected without the cash panel.
    app->runtime().state().isWangzhuan = false;
    main.gameLayer()->cleanCellMap();
    main.showScene(SceneType::Main, 0);
  }

  // The skip also returns, so a run that writes the golden compares nothing.
  if (const char* write = std::getenv("MERVALO_WRITE_GOLDEN"); write && *write == '1') {
    std::ofstream out(kGolden);
    for (const auto& [where, line] : lines)
      out << where << "|" << (line.wrapped ? "wrapped" : "whole") << "|" << line.codes << "|" << line.pixels
          << "\n";
    GTEST_SKIP() << "wrote " << kGolden;
  }
  std::ifstream in(kGolden);
  ASSERT_TRUE(in) << kGolden;
  int compared = 0;
  for (std::string row; std::getline(in, row);) {
    std::vector<std::string> fields;
    std::stringstream split(row);
    for (std::string field; std::getline(split, field, '|');) fields.push_back(field);
    // `where` itself takes three fields, followed by wrapped or whole, the codes and the pixels.
    // Empty codes still count as a field, because the pixels come after them.
    ASSERT_EQ(fields.size(), 6u) << row;
    const std::string where = fields[0] + "|" + fields[1] + "|" + fields[2];
    const auto now = lines.find(where);
    // The check goes from the golden to the screen: a lost line stops the test, while a line that
    // only the game now draws is not compared.
    ASSERT_NE(now, lines.end()) << where << " is no longer drawn";
    // Wrapping on either side is enough to leave the line out, as its text may then break
    // elsewhere.
    if (fields[3] == "wrapped" || now->second.wrapped) continue;
    EXPECT_EQ(now->second.codes, fields[4]) << where;
    EXPECT_EQ(now->second.pixels, fields[5]) << where;
    ++compared;
  }
  // Keeps the test from passing on an empty golden, or on one where nearly every line is wrapped.
  EXPECT_GT(compared, 50);
}

}  // namespace
}  // namespace mervalo
