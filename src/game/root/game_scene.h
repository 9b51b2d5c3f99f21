// Builds the single game scene: every screen, its references, and the scene controller on the root.
#pragma once

#include "game/services/game_context.h"

namespace mervalo {

class Main;
class Scene;

// Binds the process-wide singletons to the context's services, then lays out the scene under its root.
Main& buildGameScene(Scene& scene, const GameContext& context);

}  // namespace mervalo
