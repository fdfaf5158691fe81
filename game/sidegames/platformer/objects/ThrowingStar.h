#pragma once
// A throwing star from the star pool: it flies straight, strikes the first
// thing that can be hit and goes back to the pool once off screen. Fire
// costs one star of the scene manager's count; with none left, or all ten
// in flight, nothing flies and nothing is spent.
//
//   ThrowingStar::Arm(*knight->GetComponent<CharacterShoot>());  // as the knight is made
#include "engine/core/Component.h"
#include "engine/physics/ContactReceiver2D.h"

namespace engine::platformer {
class CharacterShoot;
}

namespace game::sidegames::platformer::objects {

class ThrowingStar : public engine::Behaviour<ThrowingStar>, public engine::ContactReceiver2D {
 public:
  float speed = 12;
  engine::Ref<engine::GameObject> owner;
  engine::Vector2 direction{1, 0};
  engine::Vector2 initialVelocity;  // the thrower's, when thrown

  // Lets the knight's shooting ability throw from the pool and pay for it.
  static void Arm(engine::platformer::CharacterShoot& shooter);
  static bool Fire(engine::platformer::CharacterShoot& shooter, engine::Vector3 at,
                   engine::Vector2 aim);
  void Launch(engine::GameObject* from, engine::Vector2 towards, engine::Vector2 velocity);

  void Update() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace game::sidegames::platformer::objects
