/*
 * Runs a pickup from appearing to being taken. Coins and checkpoint markers wait as they are,
 * while any other type is rolled anew into a random gem when it is enabled. A character's touch
 * either marks the checkpoint or goes on to Take(), which pays through MyManager and deactivates
 * the object without destroying it, so a respawn can activate it again.
 */
#include "game/sidegames/platformer/objects/Coin.h"

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platformer/Character.h"
#include "engine/render/SpriteRenderer.h"
#include "game/sidegames/platformer/state/Audio.h"
#include "game/sidegames/platformer/state/MyManager.h"

namespace game::sidegames::platformer::objects {
using state::Audio;
using state::MyManager;

constexpr int kCoinSound = 0;

void Coin::Awake() {
  destroyIn = 3;
  if (!rig) rig = GetComponent<engine::Rigidbody2D>();
  if (!spr) spr = GetComponent<engine::SpriteRenderer>();
}

void Coin::OnEnable() {
  if (type == ItemType::coin || type == ItemType::checkPoint) return;
  PopAsGem();
}

void Coin::PopAsGem() {
  // r indexes gemSpr, so it must stay within 0 to 3; the type is one higher because 0 is the coin.
  // An r of 2 gives the third sprite and purplegem (3).
  int r = engine::Random::Range(0, 4);
  if (engine::SpriteRenderer* s = spr.Get(); s && gemSpr[r]) s->sprite = gemSpr[r];
  type = static_cast<ItemType>(r + 1);
  if (engine::Rigidbody2D* body = rig.Get())
    body->AddForce(
        {float(engine::Random::Range(100, 150)), float(engine::Random::Range(600, 800))});
  StartRoutine(FadeLater());
}

engine::Routine Coin::FadeLater() {
  co_await engine::WaitForSeconds{destroyIn};
  gameObject()->SetActive(false);
}

void Coin::OnTriggerEnter2D(engine::Collider2D& other) {
  // The search includes parents, so a touch by a child collider such as the knight's feet counts
  // too.
  if (!other.gameObject()->GetComponentInParent<engine::platformer::Character>()) return;
  MyManager* my = MyManager::Instance();
  if (!my) return;
  if (type == ItemType::checkPoint) {
    if (engine::SpriteRenderer* s = spr.Get()) s->color = {0, 1, 0, 1};
    my->reacheCheckPoint = true;
    return;
  }
  Take();
}

void Coin::Take() {
  MyManager* my = MyManager::Instance();
  if (type == ItemType::coin) {
    if (engine::GameObject* effect = Effect.Get())
      engine::Instantiate(effect, transform()->position(), transform()->rotation());
    if (my) my->TakeCoin();
    Audio::Effect(kCoinSound);
  } else if (my) {
    my->TakeGem(type == ItemType::bluegem);
  }
  gameObject()->SetActive(false);
}

void Coin::OnPlayerRespawn(engine::platformer::Checkpoint&, engine::platformer::Character&) {
  gameObject()->SetActive(true);
}

}  // namespace game::sidegames::platformer::objects
