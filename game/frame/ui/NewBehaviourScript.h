#pragma once
// Pins an object to the screen's top-right corner, 10 units in front of the
// camera on this component's object, when it starts.
//
//   auto* pin = cameraObject->AddComponent<NewBehaviourScript>();
//   pin->obj = badge;
//   // after Start: badge sits at the top-right corner of the view
#include "engine/core/Component.h"

namespace game::frame {

class NewBehaviourScript : public engine::Behaviour<NewBehaviourScript> {
 public:
  engine::Ref<engine::GameObject> obj;

  void Start() override;
};

}  // namespace game::frame
