/*
 * Builds the canvas parts shared by the screens: the dialog host with its mask, the toast, the
 * sound player, the video spinner and the confetti emitters. Each builder adds its nodes under the
 * given root and hands back what the caller wires up. The host, the toast and the spinner overlay
 * start inactive, so they neither show nor take taps until something activates them.
 */
#include "game/services/tips_view.h"

#include <string>

#include "engine/scene/button.h"
#include "engine/scene/image.h"
#include "engine/scene/node.h"
#include "engine/scene/particles.h"
#include "engine/scene/scene.h"
#include "game/services/game_context.h"
#include "game/services/particle_manager.h"
#include "game/services/sound_manager.h"
#include "game/services/tips.h"
#include "game/services/ui_wait.h"
#include "game/services/view_kit.h"

namespace mervalo {
namespace {

UIWait& buildUIWait(Node& root) {
  Node& overlay = ui::fill(root, "UIWait");
  overlay.addComponent<Image>("", ui::kMask);  // blocks taps while the video loads
  UIWait& wait = overlay.addComponent<UIWait>();
  Image& spinner = ui::image(overlay, "loading", {0, 0}, {128, 128}, "art/ui/spinner.png");
  spinner.raycastTarget = false;
  wait.loading = &spinner.node();
  overlay.setActive(false);
  return wait;
}

void buildParticleManager(Node& root) {
  Node& holder = ui::fill(root, "ParticleManager");
  ParticleManager& manager = holder.addComponent<ParticleManager>();
  // Just above the top edge, so the pieces rain into view.
  Node& caidai = ui::node(holder, "_caidai", {0, Scene::kCanvasSize.y / 2 + 40}, {0, 0});
  manager._caidai = &caidai;
  for (int i = 0; i < 6; ++i) {
    Node& piece = caidai.createChild("confetti_" + std::to_string(i));
    Particles& p = piece.addComponent<Particles>();
    p.texture = "art/ui/confetti_" + std::to_string(i) + ".png";
    p.lifetimeMin = 2.4f;
    p.lifetimeMax = 3.4f;
    p.speedMin = 250;
    p.speedMax = 900;
    // The spread of 140 degrees is centred on 270, straight down with y up.
    p.angleMin = 200;
    p.angleMax = 340;
    p.gravity = 500;
    p.sizeMin = 26;
    p.sizeMax = 42;
    p.spinMin = -540;
    p.spinMax = 540;
    p.flip = true;
    // 4 * 24 = 96 pieces per emitter, so bursts that follow each other within a piece's lifetime
    // have room to overlap.
    p.maxParticles = 4 * ParticleManager::kPiecesPerPicture;
  }
}

}  // namespace

Node& buildTips(Node& root) {
  Node& host = ui::fill(root, "Tips");
  Tips& tips = host.addComponent<Tips>();
  // The mask is the host's first child, so dialogs added later lie over it and take their own
  // taps.
  Node& mask = ui::fill(host, "Mask");
  mask.addComponent<Image>("", ui::kMask);
  mask.addComponent<Button>();
  // bindMask does nothing while this is null; it runs again when the host is next enabled or
  // started.
  tips.Mask = &mask;
  host.setActive(false);
  return host;
}

Node& buildTipsText(Node& root) {
  Node& toast = ui::node(root, "TipsText", {0, -200}, {900, 140});
  toast.setActive(false);
  return toast;
}

SoundManager& buildSoundManager(Node& root, Public& pub, const GameContext& context) {
  return root.createChild("SoundManager").addComponent<SoundManager>(pub, context.audio);
}

UIWait& buildEffects(Node& root) {
  UIWait& wait = buildUIWait(root);
  buildParticleManager(root);
  return wait;
}

}  // namespace mervalo
