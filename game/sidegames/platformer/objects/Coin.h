#pragma once
// A pickup: a coin, a gem of one of four colours (only a blue one counts as a
// gem, the others give points) or a checkpoint marker. A gem that appears
// (from a broken box) takes a random colour, pops up and fades after
// destroyIn seconds. Taken pickups come back when the player respawns at
// their checkpoint.
//
//   auto* c = obj->AddComponent<Coin>();  c->type = ItemType::coin;
#include <array>
#include <memory>

#include "engine/core/Component.h"
#include "engine/physics/ContactReceiver2D.h"
#include "engine/platformer/RespawnListener.h"

namespace engine {
class Rigidbody2D;
class Sprite;
class SpriteRenderer;
}  // namespace engine

namespace game::sidegames::platformer::objects {

enum class ItemType {
  coin = 0,
  bluegem = 1,
  redgem = 2,
  purplegem = 3,
  yellowgem = 4,
  checkPoint = 5
};

class Coin : public engine::Behaviour<Coin>,
             public engine::ContactReceiver2D,
             public engine::platformer::RespawnListener {
 public:
  engine::Ref<engine::Rigidbody2D> rig;
  engine::Ref<engine::SpriteRenderer> spr;
  std::array<std::shared_ptr<engine::Sprite>, 4> gemSpr;  // blue, red, purple, yellow
  float destroyIn = 3;
  ItemType type = ItemType::coin;
  engine::Ref<engine::GameObject> Effect;  // burst when a coin is taken; may be empty

  void Awake() override;
  void OnEnable() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnPlayerRespawn(engine::platformer::Checkpoint&, engine::platformer::Character&) override;

 private:
  void PopAsGem();
  void Take();
  engine::Routine FadeLater();
};

}  // namespace game::sidegames::platformer::objects
