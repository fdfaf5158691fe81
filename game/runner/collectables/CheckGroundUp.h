#pragma once
// The sensor above the monkey (a child trigger of it): a platform met while
// the monkey rises or falls turns the monkey's collider into a trigger, so it
// passes up through; leaving it turns the collider solid again.
//
//   auto* sensor = engine::GameObject::Create("CheckGroundUp", monkey->transform());
//   sensor->AddComponent<engine::BoxCollider2D>()->SetIsTrigger(true);  sensor->AddComponent<CheckGroundUp>();
#include "engine/core/Component.h"
#include "engine/physics/ContactReceiver2D.h"

namespace game::runner::player {
class MonkeyController2D;
}

namespace game::runner::collectables {

class CheckGroundUp : public engine::Behaviour<CheckGroundUp>, public engine::ContactReceiver2D {
 public:
  engine::Ref<player::MonkeyController2D> player;

  void Awake() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnTriggerExit2D(engine::Collider2D& other) override;
};

}  // namespace game::runner::collectables
