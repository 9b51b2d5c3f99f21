// The top bar with gold, energy and the cash balance, and the background behind the screens.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "engine/scene/component.h"
#include "game/text/country_keys.h"

namespace mervalo {

class CashScreens;
class Image;
class Label;
class LogSink;
class Public;
class RefillOffers;
class SoundManager;
class SpiritManager;

// The backgrounds the bar can show behind the screens.
enum class Backdrop { Main, UILevel };

class MainBG : public Component {
 public:
  MainBG(LogSink& log, Public& pub, SoundManager& sound, SpiritManager& spirits, RefillOffers& offers,
         CashScreens& cash)
      : log_(log), pub_(pub), sound_(sound), spirits_(spirits), offers_(offers), cash_(cash) {}

  Label* lab_gold = nullptr;
  Label* lab_spiritCount = nullptr;
  Label* lab_spiritTime = nullptr;
  Label* txt_money = nullptr;
  Image* img_money = nullptr;
  std::array<std::string, kCountryCount> res_money;
  Node* title_money = nullptr;
  Image* background = nullptr;  // the bar's own picture component
  std::array<std::string, 2> spr_BG;

  // Shows gold and energy, then asks the time server for the catch-up.
  void start() override;
  // Takes the energy clock's labels and asks the time server for its time.
  void askServerTime();
  SpiritManager& spiritManager() const { return spirits_; }

  // Adds `count` energy (negative spends) if the result is not negative, running `granted` first;
  // otherwise hands `granted` to the out-of-energy dialog.
  void addSpirit(int count, std::function<void()> granted);
  void refreshMoney();
  void changeBG(Backdrop type);
  void onTitleMoney();
  void onClean();

 private:
  LogSink& log_;
  Public& pub_;
  SoundManager& sound_;
  SpiritManager& spirits_;
  RefillOffers& offers_;
  CashScreens& cash_;
};

}  // namespace mervalo
