// The look the two refill offers share: a big picture of what the video gives, the amount, the video
// button and the hint that a tap goes on.
#pragma once

#include <string>

namespace mervalo {

class Button;
class Label;
class Node;

struct RefillView {
  Node* dialog = nullptr;
  Button* btn_get = nullptr;
  Label* lab_receive = nullptr;
  Label* lab_text = nullptr;
};

// `icon` is what the video gives, `amount` how much ("+60"); built hidden under the dialog host's node.
RefillView buildRefillView(Node& host, const std::string& name, const std::string& icon,
                           const std::string& amount);

}  // namespace mervalo
