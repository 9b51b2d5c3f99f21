// The loading screen, shown first and destroyed when it closes.
#pragma once

#include <functional>

namespace mervalo {

class CashScreens;
class CrossAndroidObject;
class Loading;
class Node;
class Public;
class TextCatalog;

// The consent line's links open in the host through `bridge`; `cash` and `quitApplication` are Loading's.
Loading& buildLoading(Node& root, Public& pub, CrossAndroidObject& bridge, const TextCatalog& catalog,
                      CashScreens& cash, std::function<void()> quitApplication);

}  // namespace mervalo
