// The top bar with gold, energy and the cash balance, and the background behind the screens.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "engine/scene/component.h"
#include "game/text/country_keys.h"

namespace mervalo {

class Image;
class HttpServer;
class Label;
class LogSink;
class SceneFlow;
class SpiritManager;

// The backgrounds the bar can show behind the screens.
enum class Backdrop { Main, UILevel };

class MainBG : public Component {
 public:
  explicit MainBG(LogSink& log) : log_(log) {}

  Label* lab_gold = nullptr;
  Label* lab_spiritCount = nullptr;
  Label* lab_spiritTime = nullptr;
  Label* txt_money = nullptr;
  Image* img_money = nullptr;
  std::array<std::string, kCountryCount> res_money;
  Node* title_money = nullptr;
  // Wired by the root.
  SceneFlow* _Main = nullptr;
  SpiritManager* _SpiritManager = nullptr;
  HttpServer* _HttpServer = nullptr;
  Image* background = nullptr;  // the bar's own picture component
  std::array<std::string, 2> spr_BG;

  // Shows gold and energy, then asks the time server for the catch-up.
  void start() override;
  void getHttpServer();
  // A reply: a server error is logged; a time goes to the energy clock, which checks it.
  void HttpCallback();

  // Adds `count` energy (negative spends) if the result is not negative, running `granted` first;
  // otherwise hands `granted` to the out-of-energy dialog.
  void addSpirit(int count, std::function<void()> granted);
  void refreshMoney();
  void changeBG(Backdrop type);
  void btn_titlemoney();
  void btn_clean();

 private:
  LogSink& log_;
};

}  // namespace mervalo
