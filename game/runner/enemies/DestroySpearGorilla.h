#pragma once
// On a gorilla's spear: the monkey's shield meeting the spear ("Koplje")
// kills the gorilla through its stomp zone.
//
//   spear->GetComponent<DestroySpearGorilla>()->DestroyGorilla();
#include "engine/core/Component.h"

namespace game::runner::enemies {

class DestroySpearGorilla : public engine::Behaviour<DestroySpearGorilla> {
 public:
  engine::Ref<engine::Transform> gorilla;  // the gorilla's stomp zone

  void DestroyGorilla();
  static void DeclareMethods(engine::MethodTable& t) {
    t.Add("DestroyGorilla", &DestroySpearGorilla::DestroyGorilla);
  }
};

}  // namespace game::runner::enemies
