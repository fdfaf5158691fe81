#pragma once
// Settings for a whole UI subtree: fade it, make its controls
// non-interactable, or let pointer hits pass through it. Groups multiply
// and combine down the hierarchy unless one ignores its parents.
//
//   auto* group = popup->AddComponent<engine::ui::CanvasGroup>();
//   group->SetAlpha(0);  group->SetInteractable(false);  group->SetBlocksRaycasts(false);
//   bool clickable = engine::ui::CanvasGroup::AllowsInteraction(button->gameObject());
#include "engine/core/Component.h"
#include "engine/ui/RaycastFilter.h"

namespace engine::ui {

class CanvasGroup : public Behaviour<CanvasGroup>, public ICanvasRaycastFilter {
 public:
  float alpha() const { return alpha_; }
  void SetAlpha(float a);
  bool interactable() const { return interactable_; }
  void SetInteractable(bool v) { interactable_ = v; }
  bool blocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool v) { blocksRaycasts_ = v; }
  bool ignoreParentGroups() const { return ignoreParentGroups_; }
  void SetIgnoreParentGroups(bool v) { ignoreParentGroups_ = v; }

  bool IsRaycastLocationValid(Vector2, const Camera*) const override { return blocksRaycasts_; }

  // Over the enabled groups on `obj` and its ancestors (up to one that ignores its parents).
  static bool AllowsInteraction(const GameObject* obj);
  static float EffectiveAlpha(const GameObject* obj);

 private:
  float alpha_ = 1;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
  bool ignoreParentGroups_ = false;
};

}  // namespace engine::ui
