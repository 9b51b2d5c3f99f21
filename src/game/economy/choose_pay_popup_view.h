// Builds the payout-card popup under the dialog host's node, hidden.
#pragma once

namespace mervalo {

class ChoosePayPopup;
class CrossAndroidObject;
class Public;
class TextCatalog;
class Node;

ChoosePayPopup& buildChoosePayPopup(Node& host, Public& pub, CrossAndroidObject& bridge,
                                    const TextCatalog& catalog);

}  // namespace mervalo
