#pragma once

#include "game/services/game_context.h"

namespace mervalo {

class Loading;
class Node;

Loading& buildLoading(Node& root, const GameContext& context);

}  // namespace mervalo
