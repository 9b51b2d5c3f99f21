#include "game/economy/public.h"

namespace mervalo {

Public& Public::Instance() {
  static Public instance;
  return instance;
}

}  // namespace mervalo
