/*
 * Both mask components answer a pointer hit test by checking the screen point against the
 * RectTransform on their own object.
 */
#include "engine/ui/Mask.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine::ui {
namespace {

bool InsideOwnRect(const Component& c, Vector2 screenPoint, const Camera* cam) {
  auto* rt = c.GetComponent<RectTransform>();
  // Without a RectTransform there is nothing to clip to, so the point counts as inside.
  return !rt || RectTransformUtility::RectangleContainsScreenPoint(rt, screenPoint, cam);
}

}  // namespace

bool Mask::IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const {
  return InsideOwnRect(*this, screenPoint, eventCamera);
}

bool RectMask2D::IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const {
  return InsideOwnRect(*this, screenPoint, eventCamera);
}

}  // namespace engine::ui
