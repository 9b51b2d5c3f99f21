#pragma once

namespace mervalo {

class Node;
struct MenuLinks;

// The main menu screen with its level select, under `parent`; carries UIMain.
Node& buildUIMain(Node& parent, const MenuLinks& links);

}  // namespace mervalo
