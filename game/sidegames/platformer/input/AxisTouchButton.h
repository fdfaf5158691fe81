#pragma once
// One on-screen arrow of an axis: held, it drives the axis to axisValue (and
// the knight's walk); let go, the axis is 0 at once.
//
//   auto* left = arrow->AddComponent<AxisTouchButton>();  left->axisValue = -1;
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/EventInterfaces.h"

namespace game::sidegames::platformer::input {

class AxisTouchButton : public engine::Behaviour<AxisTouchButton>,
                        public engine::ui::IPointerDownHandler,
                        public engine::ui::IPointerUpHandler {
 public:
  std::string axisName = "Horizontal";
  float axisValue = 1;
  float responseSpeed = 3;  // axis units per second
  bool _isPressed = false;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnPointerDown(engine::ui::PointerEventData& eventData) override;
  void OnPointerUp(engine::ui::PointerEventData& eventData) override;
};

}  // namespace game::sidegames::platformer::input
