/*
 * Adds up positive frame times and, at each full interval, trims glibc's heap.
 */
#include "app/heap_trim.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace mervalo {

void HeapTrim::step(float dt) {
  if (!(dt > 0)) return;
  since_ += dt;
  if (since_ < interval_) return;
  since_ = 0;
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

}  // namespace mervalo
