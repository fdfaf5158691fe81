/*
 * Takes over the target's x and y each frame, keeps its own z, and stays put while no target is
 * set.
 */
#include "game/runner/behaviours/FreezeRotation.h"

#include "engine/core/Transform.h"

namespace game::runner::behaviours {

void FreezeRotation::Start() { shieldPosition = transform()->position(); }

void FreezeRotation::Update() {
  if (!tr) return;
  engine::Vector3 target = tr->position();
  transform()->SetPosition({target.x, target.y, transform()->position().z});
}

}  // namespace game::runner::behaviours
