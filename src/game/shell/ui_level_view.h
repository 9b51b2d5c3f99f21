#pragma once

namespace mervalo {

class Node;

// The level select under the main menu's screen, with its pages, dots and back button; carries UILevel.
Node& buildUILevel(Node& menuScreen);
// One level button, as the level select copies it under each page.
Node& buildLevelCell(Node& page);

}  // namespace mervalo
