// The page's adverts are HTML over the canvas (page/host.js), outside the game's scene, so the scene would
// see nothing over the game and a scripted tap under an advert, or a press that got past it, would reach
// the game. This node stands in the scene for the advert that shows, as the desktop host's own overlays do
// on the desktop: stretched over the canvas, invisible, in front of everything, taking every tap.
#pragma once

#include <functional>
#include <string>

#include "engine/scene/component.h"

namespace mervalo {

class AdvertCover : public Component {
 public:
  // Built hidden, as the last child of `parent`.
  static AdvertCover& build(Node& parent, std::string name);

  std::function<void()> onGone;  // the node is being freed: no pointer to it may stay

  void show(bool shown);
  bool shown() const;

  // Back in front if something was put over it since (a dialog opened while the advert shows): the shell
  // calls it after every frame.
  void keepInFront();

  void onDestroy() override;
  ~AdvertCover() override;
};

}  // namespace mervalo
