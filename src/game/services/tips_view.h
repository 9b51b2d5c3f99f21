#pragma once

namespace mervalo {

class Node;
class Public;
class SoundManager;
struct GameContext;

// The dialog host (hidden until a dialog opens) with its mask, and the toast panel.
Node& buildTips(Node& root);
Node& buildTipsText(Node& root);
// The sound player (Canvas/SoundManager): built before the screens, which are handed it.
SoundManager& buildSoundManager(Node& root, Public& pub, const GameContext& context);
// The rewarded-video spinner (Canvas/UIWait) and the confetti (Canvas/ParticleManager).
void buildEffects(Node& root);

}  // namespace mervalo
