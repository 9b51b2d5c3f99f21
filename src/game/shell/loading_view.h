// The loading screen, shown first and destroyed when it closes.
#pragma once

namespace mervalo {

class Loading;
class Node;

Loading& buildLoading(Node& root);

}  // namespace mervalo
