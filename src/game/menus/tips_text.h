// The toast: one line over everything, fully visible for 1 s, then fading out over 0.5 s. Main holds the
// one panel; callers reach it through Main.
#pragma once

#include <string>

#include "engine/anim/tween.h"
#include "engine/scene/component.h"
#include "game/text/tips_texts.h"

namespace mervalo {

class Label;
class Node;
class Public;
class TextCatalog;

class TipsText : public Component {
 public:
  static constexpr float kVisibleSeconds = 1.0f;
  static constexpr float kFadeSeconds = 0.5f;

  // Without a catalog the texts are English.
  explicit TipsText(Public& pub, const TextCatalog* catalog = nullptr) : pub_(pub), catalog_(catalog) {}

  Label* lab_text = nullptr;

  // A show while one is showing starts the newer message's full time over.
  void show(TipsMessage type);
  // The same by the names callers know ("NOAD", "SpiritMax", "Draw"); any other name shows the text
  // already there.
  void show(std::string_view type);
  void showDraw();
  void showNOAD();
  void showSpiritMax();

  void onDestroy() override;

 private:
  void setFor(TipsMessage message);
  void fadeIn();
  Public& pub_;
  const TextCatalog* catalog_;
  Sequence running_;
};

// Fills the empty toast panel (buildTipsText) with its picture, text and group opacity.
TipsText& attachTipsText(Node& panel, Public& pub, const TextCatalog* catalog = nullptr);

}  // namespace mervalo
