/*
 * Keeps nested clone contexts linked through one file-wide pointer, so that refs register with the
 * innermost context and its Remap can retarget them.
 */
#include "engine/core/CloneContext.h"

#include "engine/core/Object.h"

namespace engine {
namespace {
CloneContext* active = nullptr;
}

CloneContext::CloneContext() : previous_(active) { active = this; }
CloneContext::~CloneContext() { active = previous_; }

void CloneContext::Track(RefBase* ref) {
  if (active) active->refs_.insert(ref);
}
void CloneContext::Untrack(RefBase* ref) {
  if (active) active->refs_.erase(ref);
}

void CloneContext::Remap() {
  // Detach first: retargeting assigns refs, which would track them again.
  auto refs = std::move(refs_);
  refs_.clear();
  for (RefBase* ref : refs) {
    // Refs to objects outside the cloned tree have no entry and keep their target.
    auto it = map_.find(ref->GetObject());
    if (it != map_.end()) ref->Retarget(it->second);
  }
}

}  // namespace engine
