#pragma once

namespace mervalo {

class Node;

// The main menu screen, under `parent`; carries UIMain.
Node& buildUIMain(Node& parent);

}  // namespace mervalo
