#pragma once
// A component that can veto a UI hit test of the graphics below it (and on
// its own object): masks clip to their rect, canvas groups may let rays through.
//
//   class RoundMask : public engine::Behaviour<RoundMask>, public engine::ui::ICanvasRaycastFilter
//   {
//     bool IsRaycastLocationValid(engine::Vector2 p, const engine::Camera* cam) const override;
//   };
#include "engine/core/Math.h"

namespace engine {
class Camera;
}

namespace engine::ui {

class ICanvasRaycastFilter {
 public:
  virtual ~ICanvasRaycastFilter() = default;
  virtual bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const = 0;
};

}  // namespace engine::ui
