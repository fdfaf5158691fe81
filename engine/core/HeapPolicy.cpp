#include "engine/core/HeapPolicy.h"

#include <malloc.h>

namespace engine {

bool HeapPolicy::Apply() {
  // A fixed mapping threshold; the heap's free pages go back at a scene
  // change (GiveBack), not at every free that leaves its top empty: trimming
  // there made the pages fault in again at the next load.
  static const bool applied =
      mallopt(M_MMAP_THRESHOLD, static_cast<int>(kMappedFromBytes)) == 1 &&
      mallopt(M_TRIM_THRESHOLD, static_cast<int>(kTrimFromBytes)) == 1;
  return applied;
}

void HeapPolicy::GiveBack() {
  if (Apply()) malloc_trim(0);
}

}  // namespace engine
