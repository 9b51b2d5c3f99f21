#include "web/browser/tab_claim.h"

#include <emscripten.h>

// clang-format off
EM_JS(int, mervalo_tab_handed_over, (), {
  return window.mervaloTabs && window.mervaloTabs.handedOver() ? 1 : 0;
});
// clang-format on

namespace mervalo {

bool handedToAnotherTab() { return mervalo_tab_handed_over() == 1; }

}  // namespace mervalo
