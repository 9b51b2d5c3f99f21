// A short notice over the menu that a level cannot be played, and why. A tap or a few seconds take it away.
#pragma once

#include <string>

namespace mervalo {

class Node;

inline constexpr float kLevelRefusedSeconds = 3.0f;  // shown in full, before it fades
inline constexpr float kLevelRefusedFadeSeconds = 0.5f;

// Shows (or shows again, with the new text) `root`'s child "LevelRefused".
void showLevelRefused(Node& root, const std::string& title, const std::string& reason);

}  // namespace mervalo
