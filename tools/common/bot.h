// A player for the tools that run the real game through the scripted mode: reads a `state` answer and
// says what to send next, in the game's own commands, with the moment of play it belongs to.
#pragma once

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/scripted_player.h"

namespace mervalo::tools {

// Where a finger lands on the mask beside any dialog.
inline constexpr const char* kTapMask = "tap-at 60 1860";
// The desktop host's video: it loads for a second and plays five, then its close button reports.
inline const std::vector<std::string> kWatchVideo = {"wait 6.5", "tap Canvas/DesktopAdvert/btn_close",
                                                     "wait 0.5"};

struct Step {
  std::string phase;  // start, play, win, reward, fail, aid, video, card, cash, menu, language
  std::vector<std::string> lines;
};

class Bot {
 public:
  explicit Bot(std::uint64_t seed) : rng_(seed) {}

  // The next step for this state. `want` asks for a moment of play sooner than chance would bring it
  // (a phase name); the bot still only does what the screen allows.
  Step next(const nlohmann::json& s, std::string_view want = {}) {
    const std::string scene = s.value("scene", "");
    const std::string dialog = s.value("dialog", "");
    if (scene == "Loading") return {"start", {"wait 1"}};
    if (!dialog.empty()) return onDialog(s, dialog);
    if (scene == "Main") {
      if (want == "menu" || chance(mainMenuOdds))
        return {"menu", {"tap Canvas/UIMain/UI/btn_setting", "wait 0.5"}};
      return {"play", {"play " + std::to_string(std::min(s.value("maxLevel", 0), 299)), "wait 1"}};
    }
    return onBoard(s, want);
  }

  // Odds per step on a board with no dialog; the soak raises the menus' and languages'.
  double aidOdds = 0.03, cardOdds = 0.02, cashOdds = 0.01, menuOdds = 0.0, languageOdds = 0.0;
  // Odds per visit of the main menu that its settings open.
  double mainMenuOdds = 0.0;
  // Completes the tray first; otherwise, now and then, a tile that only fills it.
  double loseOdds = 0.0;
  // The country keys' picker buttons to choose from when the language picker is open.
  std::vector<std::string> languages = {"yingyu", "riyu", "eyu", "alianqiu", "taiyu", "hanyu", "faguo"};

  std::mt19937_64& rng() { return rng_; }

 private:
  bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng_) < p; }
  template <typename T>
  const T& pick(const std::vector<T>& from) {
    return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(rng_)];
  }

  static std::vector<std::string> withVideo(std::string tap) {
    std::vector<std::string> lines = {std::move(tap)};
    lines.insert(lines.end(), kWatchVideo.begin(), kWatchVideo.end());
    return lines;
  }

  Step onDialog(const nlohmann::json& s, const std::string& dialog) {
    if (dialog == "TipsResult") {
      // The interstitial the dialog asks for covers it for three seconds.
      if (chance(0.2)) {
        std::vector<std::string> lines = {"wait 3.5"};
        auto video = withVideo("tap Canvas/Tips/TipsResult/btn_get");
        lines.insert(lines.end(), video.begin(), video.end());
        lines.push_back("wait 0.5");
        return {"reward", lines};
      }
      return {"reward", {"wait 3.5", kTapMask, "wait 1"}};
    }
    if (dialog == "TipsFail") {
      const int way = std::uniform_int_distribution<int>(0, 2)(rng_);
      if (way == 0) return {"fail", withVideo("tap Canvas/Tips/TipsFail/btn_continue")};
      if (way == 1) return {"fail", {"tap Canvas/Tips/TipsFail/btn_retry", "wait 1"}};
      return {"fail", {"tap Canvas/Tips/TipsFail/btn_home", "wait 1"}};
    }
    if (dialog == "TipsNoGold" || dialog == "TipsNoSpirit")
      return {"video", withVideo("tap Canvas/Tips/" + dialog + "/btn_get")};
    if (dialog == "ChoosePay") {
      if (s.value("chooseType", 0) == 0)
        return {"card",
                {"tap Canvas/Tips/ChoosePay/Choose/btn_choose" + std::to_string(chance(0.5) ? 1 : 2),
                 "wait 0.5"}};
      if (chance(0.5)) return {"card", {"tap Canvas/Tips/ChoosePay/Change/btn_change", "wait 0.5"}};
      return {"card", {kTapMask, "wait 0.5"}};
    }
    if (dialog == "TipsMoney") return {"cash", {kTapMask, "wait 3.5"}};
    if (dialog == "TipsLanguage")
      return {"language",
              {"tap Canvas/Tips/TipsLanguage/btn_" + pick(languages), "wait 0.5", kTapMask, "wait 0.5"}};
    if (dialog == "TipsGameMenu" && chance(0.3)) {
      // Return and retry leave the board: a free restart or home, nothing charged.
      const char* way = chance(0.5) ? "btn_retry" : "btn_return";
      return {"menu", {std::string("tap Canvas/Tips/TipsGameMenu/") + way, "wait 1"}};
    }
    if (dialog == "TipsMenu" || dialog == "TipsGameMenu") {
      if (chance(0.4)) return openLanguageFromMenu(dialog);
      return {"menu", {kTapMask, "wait 3.5"}};
    }
    return {"menu", {kTapMask, "wait 3.5"}};
  }

  Step openLanguageFromMenu(const std::string& menu) {
    return {"language", {"tap Canvas/Tips/" + menu + "/btn_language", "wait 0.5"}};
  }

  Step onBoard(const nlohmann::json& s, std::string_view want) {
    const bool cash = s.value("wangzhuan", false);
    if (want == "aid" || chance(aidOdds)) {
      static const std::vector<std::string> aids = {"btn_backup", "btn_tip", "btn_repeat"};
      return {"aid", {"tap Canvas/GameMgr/UIGame/" + pick(aids), "wait 0.5"}};
    }
    // The hint costs more than a few wins pay, so it brings the gold offer and its video.
    if (want == "video") return {"aid", {"tap Canvas/GameMgr/UIGame/btn_tip", "wait 0.5"}};
    if (cash && (want == "card" || chance(cardOdds)))
      return {"card", {"tap Canvas/GameMgr/UIGame/btn_kabao", "wait 0.5"}};
    if (cash && (want == "cash" || chance(cashOdds)))
      return {"cash", {"tap Canvas/MainBG/Title/title_money", "wait 0.5"}};
    // The board's menu holds the language picker.
    if (want == "language" || chance(languageOdds))
      return {"language",
              {"tap Canvas/GameMgr/btn_setting", "wait 0.5", "tap Canvas/Tips/TipsGameMenu/btn_language",
               "wait 0.5"}};
    if (want == "menu" || chance(menuOdds)) return {"menu", {"tap Canvas/GameMgr/btn_setting", "wait 0.5"}};
    int id = (want == "fail" || chance(loseOdds)) ? scripted::chooseNew(s) : -1;
    if (id < 0) id = scripted::choose(s);
    if (id < 0) return {"play", {"wait 0.5"}};
    // The last tile's move ends in the win: short waits there put a kill near its writes more often.
    if (s["tiles"].size() == 1)
      return {"win", {"tile " + std::to_string(id), "wait 0.1", "wait 0.1", "wait 0.1", "wait 0.1"}};
    return {"play", {"tile " + std::to_string(id), "wait 0.4"}};
  }

  std::mt19937_64 rng_;
};

}  // namespace mervalo::tools
