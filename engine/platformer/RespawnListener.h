#pragma once
// Something that comes back when the player respawns at its checkpoint
// (pickups, breakables). Inherit it beside a component's Behaviour; the
// level assigns each listener to the checkpoint on its left.
//
//   class Gem : public engine::Behaviour<Gem>, public engine::platformer::RespawnListener {
//     void OnPlayerRespawn(Checkpoint&, Character&) override { gameObject()->SetActive(true); }
//   };
namespace engine::platformer {

class Character;
class Checkpoint;

class RespawnListener {
 public:
  virtual ~RespawnListener() = default;
  virtual void OnPlayerRespawn(Checkpoint& checkpoint, Character& player) = 0;
};

}  // namespace engine::platformer
