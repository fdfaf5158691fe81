/*
 * Gives a UI graphic its draw color, its nearest canvas and its hit test. The hit test checks the
 * rectangle first, then climbs the parents, where any raycast filter or canvas group can refuse
 * the point.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RaycastFilter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine::ui {

Color Graphic::drawColor() const { return drawColor(CanvasGroup::EffectiveAlpha(gameObject())); }

Color Graphic::drawColor(float a) const {
  return {color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b, color_.a * tint_.a * a};
}

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

Canvas* Graphic::canvas() const {
  for (Transform* t = transform(); t; t = t->parent())
    if (auto* c = t->gameObject()->GetComponent<Canvas>()) return c;
  return nullptr;
}

bool Graphic::Raycast(Vector2 screenPoint, const Camera* eventCamera) const {
  RectTransform* rt = rectTransform();
  if (!rt || !RectTransformUtility::RectangleContainsScreenPoint(rt, screenPoint, eventCamera))
    return false;
  bool ignoreGroups = false;
  for (Transform* t = transform(); t; t = t->parent()) {
    GameObject* go = t->gameObject();
    bool groupIgnoresParents = false;
    for (auto& c : go->components()) {
      if (!c->IsAlive() || !c->enabled()) continue;
      if (auto* group = dynamic_cast<CanvasGroup*>(c.get())) {
        // Skips groups only; filters such as masks further up still apply.
        if (ignoreGroups) continue;
        if (!group->IsRaycastLocationValid(screenPoint, eventCamera)) return false;
        groupIgnoresParents = groupIgnoresParents || group->ignoreParentGroups();
      } else if (auto* filter = dynamic_cast<ICanvasRaycastFilter*>(c.get())) {
        if (!filter->IsRaycastLocationValid(screenPoint, eventCamera)) return false;
      }
    }
    // Updated after all components of this object, so other groups on the same object are still
    // asked whatever their order.
    ignoreGroups = ignoreGroups || groupIgnoresParents;
    // A canvas with its own sorting ends the climb, so filters and groups above it no longer
    // count.
    if (auto* c = go->GetComponent<Canvas>(); c && c->overrideSorting()) break;
  }
  return true;
}

}  // namespace engine::ui
