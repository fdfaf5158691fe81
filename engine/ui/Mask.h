#pragma once
// Clips its children to the rect of its object (drawn by the graphic on the
// same object, which may itself be hidden). Pointer hits outside the rect do
// not reach anything below the mask.
//
//   viewport->AddComponent<engine::ui::Image>();
//   viewport->AddComponent<engine::ui::Mask>()->SetShowMaskGraphic(false);
#include "engine/core/Component.h"
#include "engine/ui/RaycastFilter.h"

namespace engine::ui {

class Mask : public Behaviour<Mask>, public ICanvasRaycastFilter {
 public:
  bool showMaskGraphic() const { return showMaskGraphic_; }
  void SetShowMaskGraphic(bool v) { showMaskGraphic_ = v; }

  bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const override;

 private:
  bool showMaskGraphic_ = true;
};

}  // namespace engine::ui
