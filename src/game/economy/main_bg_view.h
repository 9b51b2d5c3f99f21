#pragma once

#include "game/services/game_context.h"

namespace mervalo {

class MainBG;
class Node;

MainBG& buildMainBG(Node& root, const GameContext& context);

}  // namespace mervalo
