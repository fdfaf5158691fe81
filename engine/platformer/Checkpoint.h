#pragma once
// A place the player starts from and comes back to. The level orders the
// checkpoints by x, tells them when the player reaches or leaves them, and
// has the current one spawn the player; listeners assigned to it are told.
//
//   cp->AssignObjectToCheckPoint(*gem);
//   cp->SpawnPlayer(*knight);           // at the checkpoint; gem told
//   cp->PlayerHitCheckPoint();  cp->PlayerLeftCheckPoint();
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine::platformer {

class Character;
class RespawnListener;

class Checkpoint : public Behaviour<Checkpoint> {
 public:
  float X() const { return transform()->position().x; }
  void AssignObjectToCheckPoint(RespawnListener& listener);
  std::size_t AssignedCount() const { return listeners_.size(); }
  void SpawnPlayer(Character& player);
  void PlayerHitCheckPoint();
  void PlayerLeftCheckPoint();
  bool reached = false;  // the player is at or past it in this life

  Event<> onHit;
  Event<> onLeft;

 private:
  std::vector<Ref<Component>> listeners_;  // components that are RespawnListeners
};

}  // namespace engine::platformer
