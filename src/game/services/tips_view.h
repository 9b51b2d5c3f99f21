#pragma once

namespace mervalo {

class Node;
class Public;
class SoundManager;
class UIWait;
struct GameContext;

// The dialog host (hidden until a dialog opens) with its mask, and the toast panel.
Node& buildTips(Node& root);
Node& buildTipsText(Node& root);
// The sound player (Canvas/SoundManager): built before the screens, which are handed it.
SoundManager& buildSoundManager(Node& root, Public& pub, const GameContext& context);
// The rewarded-video spinner (Canvas/UIWait), which it hands back, and the confetti
// (Canvas/ParticleManager).
UIWait& buildEffects(Node& root);

}  // namespace mervalo
