#pragma once

namespace mervalo {

class Node;
class UILevel;
struct MenuLinks;

// The level select under the main menu's screen, with its pages, dots and back button; carries UILevel.
// `menuGroup` is the menu's own group, which it takes the place of while it shows.
Node& buildUILevel(Node& menuScreen, Node& menuGroup, const MenuLinks& links);
// One level button of `select`, as the level select copies it under each page.
Node& buildLevelCell(Node& page, UILevel& select);

}  // namespace mervalo
