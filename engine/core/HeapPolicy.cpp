#include "engine/core/HeapPolicy.h"

#include <malloc.h>

namespace engine {

bool HeapPolicy::Apply() {
  // A fixed threshold also fixes the trim threshold, so free memory at the
  // heap's top goes back too.
  static const bool applied = mallopt(M_MMAP_THRESHOLD, static_cast<int>(kMappedFromBytes)) == 1;
  return applied;
}

void HeapPolicy::GiveBack() {
  if (Apply()) malloc_trim(0);
}

}  // namespace engine
