#pragma once

namespace mervalo {

class Node;
struct GameContext;

// The dialog host (hidden until a dialog opens) with its mask, and the toast panel.
Node& buildTips(Node& root);
Node& buildTipsText(Node& root);
// The sound player, the rewarded-video spinner (Canvas/UIWait) and the confetti (Canvas/ParticleManager).
void buildSoundAndEffects(Node& root, const GameContext& context);

}  // namespace mervalo
