// Builds the payout-card popup under the dialog host's node, hidden.
#pragma once

namespace mervalo {

class ChoosePayPopup;
class Node;

ChoosePayPopup& buildChoosePayPopup(Node& host);

}  // namespace mervalo
