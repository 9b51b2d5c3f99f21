// Builds the language picker under the dialog host's node, hidden.
#pragma once

namespace mervalo {

class Node;
class TipsLanguage;

TipsLanguage& buildTipsLanguage(Node& host);

}  // namespace mervalo
