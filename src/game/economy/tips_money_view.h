// Builds the cash balance dialog under the dialog host's node, hidden.
#pragma once

namespace mervalo {

class Node;
class CrossAndroidObject;
class Notices;
class Public;
class TextCatalog;
class TipsMoney;

TipsMoney& buildTipsMoney(Node& host, Public& pub, CrossAndroidObject& bridge, const TextCatalog& catalog,
                          Notices& notices);

}  // namespace mervalo
