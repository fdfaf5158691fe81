#pragma once
// Clips its children to its rect without needing a graphic (the cheap mask
// for rectangular scroll views). Pointer hits outside the rect are clipped too.
//
//   viewport->AddComponent<engine::ui::RectMask2D>();
#include "engine/core/Component.h"
#include "engine/ui/RaycastFilter.h"

namespace engine::ui {

class RectMask2D : public Behaviour<RectMask2D>, public ICanvasRaycastFilter {
 public:
  bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const override;
};

}  // namespace engine::ui
