// Builds the cash balance dialog under the dialog host's node, hidden.
#pragma once

namespace mervalo {

class Node;
class TipsMoney;

TipsMoney& buildTipsMoney(Node& host);

}  // namespace mervalo
