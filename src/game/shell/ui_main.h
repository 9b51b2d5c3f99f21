// The main menu: logo, the play button with the next level's number, level select and settings.
#pragma once

#include "engine/scene/component.h"

namespace mervalo {

class Image;
class Label;
class Main;
class UILevel;

enum class UIMainButton { btn_setting, btn_level, btn_start };

class UIMain : public Component {
 public:
  Node* Tips = nullptr;
  Node* UI = nullptr;
  Node* Level = nullptr;
  Main* _Main = nullptr;
  bool isTouch = true;
  Label* lab_level = nullptr;
  Label* lab_levels = nullptr;  // the levels button's caption
  Image* Logo = nullptr;

  // Builds the level buttons once; the level select starts hidden.
  void start() override;
  void RefreshLanguage();
  void ChangeLogo();
  void onClick(UIMainButton type);
  // The level the play button starts: the highest unlocked one, or the last level once all are cleared.
  static int levelToStart();

  mervalo::UILevel* levelSelect() const;
  // Back from the level select to the menu; false when it is not showing.
  bool back();

 private:
  bool levelSelectReady_ = false;
};

}  // namespace mervalo
