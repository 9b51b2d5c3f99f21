// Builds the single game scene: every screen, its references, and the scene controller on the root.
#pragma once

#include "game/services/game_context.h"

namespace mervalo {

class Main;
class Scene;

// Binds the process-wide singletons to the context's services, then lays out the scene under its root.
Main& buildGameScene(Scene& scene, const GameContext& context);
// Unbinds the singletons from the context's services, once the scene is gone and before the services go.
void releaseGameScene();

}  // namespace mervalo
