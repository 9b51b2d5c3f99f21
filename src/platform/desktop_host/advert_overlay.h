// What the desktop host shows for an advert the phone's host would play: a dark screen over the whole
// canvas with a card naming the advert and its countdown and, for a rewarded video, a close button once the
// countdown ends. It blocks every tap under it, as the phone's advert covers the game.
#pragma once

#include <functional>
#include <string>

#include "engine/scene/component.h"

namespace mervalo {

class Label;

class AdvertOverlay : public Component {
 public:
  // Built hidden, as the last child of `parent`. `closable` adds the close button `btn_close`.
  static AdvertOverlay& build(Node& parent, std::string name, std::string kind, bool closable);
  ~AdvertOverlay() override;

  Label* lab_countdown = nullptr;
  Label* lab_note = nullptr;
  Node* btn_close = nullptr;

  std::function<void()> onClose;  // the close button was tapped
  std::function<void()> onGone;   // the overlay's node is being freed: no pointer to it may stay

  // Shown in front of everything under its parent.
  void open(const std::string& countdown, const std::string& note);
  void setCountdown(const std::string& text);
  void showClose();
  void close();
  bool opened() const;
  // Back in front if something was put over it since.
  void keepInFront();

  void onDestroy() override { gone(); }

 private:
  void gone();
};

}  // namespace mervalo
