#pragma once
// A key: the monkey takes it, it plays "CollectKey" and 0.25 s later tells
// "_GameManager" ("KeyCollected"; only the older run manager counts keys).
//
//   key->AddComponent<CollectKey>();
#include "engine/core/Component.h"
#include "engine/physics/ContactReceiver2D.h"

namespace engine {
class Animator;
}

namespace game::runner::collectables {

class CollectKey : public engine::Behaviour<CollectKey>, public engine::ContactReceiver2D {
 public:
  engine::Ref<engine::Animator> anim;
  engine::Ref<engine::GameObject> manage;  // "_GameManager"

  void NotifyManager();

  static void DeclareMethods(engine::MethodTable& t);
  void Awake() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace game::runner::collectables
