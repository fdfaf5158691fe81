/*
 * Respawns a player at the checkpoint's x and y, then tells the assigned listeners, which thus see
 * the player already in place.
 */
#include "engine/platformer/Checkpoint.h"

#include "engine/platformer/Character.h"
#include "engine/platformer/RespawnListener.h"

namespace engine::platformer {

void Checkpoint::AssignObjectToCheckPoint(RespawnListener& listener) {
  // Stored as a component so that the Ref can notice its destruction; a listener that is no
  // component is ignored.
  if (auto* c = dynamic_cast<Component*>(&listener)) listeners_.push_back(c);
}

void Checkpoint::SpawnPlayer(Character& player) {
  Vector3 p = transform()->position();
  player.RespawnAt({p.x, p.y, 0});
  for (const Ref<Component>& ref : listeners_)
    if (auto* listener = dynamic_cast<RespawnListener*>(ref.Get()))
      listener->OnPlayerRespawn(*this, player);
}

void Checkpoint::PlayerHitCheckPoint() {
  reached = true;
  onHit.Invoke();
}

void Checkpoint::PlayerLeftCheckPoint() { onLeft.Invoke(); }

}  // namespace engine::platformer
