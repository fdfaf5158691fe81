#pragma once
// A close attack: shows the character's hit area (a trigger the game gives
// its damage rules) for activeTime, at most once per cooldown.
//
//   melee->damageArea = swordArea;  melee->Attack();
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine::platformer {

class CharacterMelee : public Behaviour<CharacterMelee> {
 public:
  Ref<GameObject> damageArea;
  float activeTime = 0.25f;  // game seconds
  float cooldown = 0.4f;
  bool attacking = false;
  Event<> onAttack;

  void Attack();

  void Start() override;

 private:
  Routine Swing();
  double nextAttack_ = 0;
};

}  // namespace engine::platformer
