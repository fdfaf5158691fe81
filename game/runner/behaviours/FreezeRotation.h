#pragma once
// Keeps its object on the x and y of a target (the shield on the monkey),
// at its own depth and rotation.
//
//   auto* follow = shield->AddComponent<FreezeRotation>();
//   follow->tr = monkey->transform();
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game::runner::behaviours {

class FreezeRotation : public engine::Behaviour<FreezeRotation> {
 public:
  engine::Ref<engine::Transform> tr;
  engine::Ref<engine::Transform> myTransform;  // scene data; not read
  engine::Vector3 shieldPosition;
  float x = 0, y = 0;  // scene data; not read

  void Start() override;
  void Update() override;
};

}  // namespace game::runner::behaviours
