// What the player sees when shipped data is damaged: the game does not start, and says why.
#pragma once

#include <string>

namespace mervalo {

class Node;

void showStartupError(Node& root, const std::string& message);

}  // namespace mervalo
