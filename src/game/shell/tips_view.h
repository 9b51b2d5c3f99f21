#pragma once

namespace mervalo {

class Node;

// The dialog host (hidden until a dialog opens) and the toast panel.
Node& buildTips(Node& root);
Node& buildTipsText(Node& root);

}  // namespace mervalo
