#pragma once
// A tutorial trigger ("1", "2" or "3" in its name): the monkey entering it
// freezes the run, turns on one of the monkey's controls (controlled jump,
// glide, slide down) and opens a hint popup in front of the camera.
//
//   auto* t = engine::GameObject::Create("Tutorial1");   // first child: the popup holder
//   t->AddComponent<TutorialEvents>();
#include "engine/core/Component.h"
#include "engine/physics/ContactReceiver2D.h"

namespace game::runner::collectables {

class TutorialEvents : public engine::Behaviour<TutorialEvents>, public engine::ContactReceiver2D {
 public:
  inline static bool postavljenCollider = false;

  void Start() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;

 private:
  int Which() const;  // 1, 2, 3, or 0 for none
  engine::Transform* Holder() const;
};

}  // namespace game::runner::collectables
