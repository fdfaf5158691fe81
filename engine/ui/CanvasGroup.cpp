/*
 * Combines group settings by walking from an object up through its ancestors: interaction needs
 * every visited group to agree, and alphas multiply, so 0.5 under 0.5 gives 0.25.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"

namespace engine::ui {
namespace {

template <class Fn>
void ForEachGroup(const GameObject* obj, Fn fn) {
  for (Transform* t = obj ? obj->transform() : nullptr; t; t = t->parent()) {
    bool stop = false;
    for (CanvasGroup* g : t->gameObject()->GetComponents<CanvasGroup>()) {
      if (!g->enabled()) continue;
      fn(*g);
      // Stops the climb only after this object's remaining groups have counted too; a disabled
      // group can't stop it.
      stop = stop || g->ignoreParentGroups();
    }
    if (stop) return;
  }
}

}  // namespace

void CanvasGroup::SetAlpha(float a) { alpha_ = Mathf::Clamp01(a); }

bool CanvasGroup::AllowsInteraction(const GameObject* obj) {
  bool allowed = true;
  ForEachGroup(obj, [&](const CanvasGroup& g) { allowed = allowed && g.interactable_; });
  return allowed;
}

float CanvasGroup::EffectiveAlpha(const GameObject* obj) {
  float a = 1;
  ForEachGroup(obj, [&](const CanvasGroup& g) { a *= g.alpha_; });
  return a;
}

}  // namespace engine::ui
