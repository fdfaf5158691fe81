#pragma once
// How the process's heap gives memory back. Large blocks (decoded pictures,
// their copies at on-screen size, text surfaces, sound buffers) are mapped on
// their own and go back to the system when freed. Left to itself, glibc
// raises its mapping threshold to the largest block freed so far, so later
// pictures come from the main heap, whose freed holes stay resident: the
// resident size then climbs with play though what the heap holds does not.
// Smaller blocks freed together (a scene's objects at a scene change) leave
// whole pages free between blocks still in use; those go back when asked.
//
//   engine::HeapPolicy::Apply();     // the engine does this when it is made
//   engine::HeapPolicy::GiveBack();  // the front end, once a scene change is drawn
#include <cstddef>

namespace engine {

class HeapPolicy {
 public:
  // Blocks of at least this many bytes are mapped on their own.
  static constexpr std::size_t kMappedFromBytes = 256 * 1024;

  // Once per process; later calls do nothing. False where the allocator
  // does not take the setting (a sanitizer's own allocator).
  static bool Apply();
  // The free pages inside the heap go back to the system (a walk of the
  // heap: once a scene change, not every frame). Nothing where Apply is not
  // taken.
  static void GiveBack();
};

}  // namespace engine
