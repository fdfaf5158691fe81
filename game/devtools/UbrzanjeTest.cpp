/*
 * Applies the current force before raising it: 100 on the first step, 105 on the second.
 */
#include "game/devtools/UbrzanjeTest.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"

namespace game::devtools {

void UbrzanjeTest::FixedUpdate() {
  if (auto* body = gameObject()->GetComponent<engine::Rigidbody2D>())
    body->AddForce({0, force}, engine::ForceMode2D::Force);
  // Grows even when no body was found.
  force += 5;
}

}  // namespace game::devtools
