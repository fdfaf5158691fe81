/*
 * Adds upward thrust to the controller's velocity at each fixed step while flying; the
 * controller's own Step does the moving.
 */
#include "engine/platformer/CharacterJetpack.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/platformer/Character.h"
#include "engine/platformer/CharacterController2D.h"

namespace engine::platformer {

void CharacterJetpack::JetpackStart() {
  auto* c = GetComponent<Character>();
  flying = !(c && c->isDead);
}

void CharacterJetpack::FixedUpdate() {
  auto* c = GetComponent<Character>();
  auto* cc = GetComponent<CharacterController2D>();
  if (!flying || !cc || (c && c->isDead)) {
    // Death ends the flight for good, while a missing controller only skips the step.
    flying = flying && !(c && c->isDead);
    return;
  }
  float dt = float(Time::fixedDeltaTime());
  // The cap also pulls a faster rise, such as a jump, down to maxRiseSpeed.
  cc->velocity.y = std::min(cc->velocity.y + thrust * dt, maxRiseSpeed);
}

}  // namespace engine::platformer
