// The consent question of the loading screen: shown when loading ends without the checkbox ticked. Yes
// lets the player in; no quits.
#pragma once

#include "engine/scene/component.h"

namespace mervalo {

class Label;
class Public;
class TextCatalog;

class AgreementSelect : public Component {
 public:
  AgreementSelect(Public& pub, const TextCatalog& catalog) : pub_(pub), catalog_(catalog) {}

  Label* content = nullptr;
  Label* yesText = nullptr;
  Node* noBut = nullptr;  // carries the UnderLineText of the no answer
  Label* noText = nullptr;

  // Each time the panel shows: the question in the current language, the no answer underlined.
  void onEnable() override;

 private:
  Public& pub_;
  const TextCatalog& catalog_;
};

}  // namespace mervalo
