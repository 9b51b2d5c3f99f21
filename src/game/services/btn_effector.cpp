/*
 * Makes a button grow and sound when pressed, and on release puts back the scale noted as the node
 * was enabled.
 */
#include "game/services/btn_effector.h"

#include "engine/scene/button.h"
#include "engine/scene/node.h"
#include "game/services/sound_manager.h"

namespace mervalo {

void BtnEffector::bind() {
  if (bound_) return;
  Button* button = node().getComponent<Button>();
  // bound_ stays false here, so the next enable looks for a Button again.
  if (!button) return;
  button->onPress.add([this] { press(); });
  button->onRelease.add([this] { release(); });
  bound_ = true;
}

void BtnEffector::onEnable() {
  scale = node().localScale();
  bind();
}

void BtnEffector::press() {
  node().setLocalScale(Vec2{scale.x + bonus, scale.y + bonus});
  if (SoundPlayer* sound = soundPlayerOf(node().scene())) sound->playSound(Sound::btn_select);
}

void BtnEffector::release() { node().setLocalScale(scale); }

}  // namespace mervalo
