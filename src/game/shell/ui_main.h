// The main menu: logo, the play button with the next level's number, level select and settings.
#pragma once

#include <string>

#include "engine/scene/component.h"

namespace mervalo {

class Image;
class Label;
class Main;

class UIMain : public Component {
 public:
  Node* Tips = nullptr;
  Node* UI = nullptr;
  Node* Level = nullptr;
  Main* _Main = nullptr;
  bool isTouch = true;
  Label* lab_level = nullptr;
  Image* Logo = nullptr;

  void RefreshLanguage();
  void ChangeLogo();
  void onClick(const std::string& type);
};

}  // namespace mervalo
