// The main menu: logo, the play button with the next level's number, level select and settings.
#pragma once

#include "engine/scene/component.h"

namespace mervalo {

class Image;
class Label;
class LogSink;
class MainBG;
class Navigation;
class Public;
class TextCatalog;
class Tips;
class UILevel;

enum class UIMainButton { btn_setting, btn_level, btn_start };

// What the main menu and its level select are built with: the root's objects, which outlive them.
struct MenuLinks {
  LogSink& log;
  Public& pub;
  const TextCatalog& catalog;
  Navigation& navigation;  // a level starts as every start does, energy rules included
  Tips& tips;              // the dialog host the settings button opens its dialog under
  MainBG& topBar;          // its background changes while the level select shows
};

class UIMain : public Component {
 public:
  explicit UIMain(const MenuLinks& links)
      : log_(links.log),
        pub_(links.pub),
        catalog_(links.catalog),
        navigation_(links.navigation),
        tips_(links.tips) {}

  Node* UI = nullptr;
  Node* Level = nullptr;
  bool acceptsTaps = true;
  Label* lab_level = nullptr;
  Label* lab_levels = nullptr;  // the levels button's caption
  Image* Logo = nullptr;

  // Builds the level buttons once; the level select starts hidden.
  void start() override;
  void refreshLanguage();
  void changeLogo();
  void onClick(UIMainButton type);
  // The level the play button starts: the highest unlocked one, or the last level once all are cleared.
  int levelToStart() const;

  mervalo::UILevel* levelSelect() const;
  // Back from the level select to the menu; false when it is not showing.
  bool back();

 private:
  LogSink& log_;
  Public& pub_;
  const TextCatalog& catalog_;
  Navigation& navigation_;
  Tips& tips_;
  bool levelSelectReady_ = false;
};

}  // namespace mervalo
