/*
 * Assembles the knight in code and registers the builder under kKnightTemplate, which must happen
 * before the template is instantiated. The root object carries the body, the character components
 * and the Victim that takes hits, while two child triggers deal them: the sword, handed to
 * CharacterMelee as its damage area, and the feet.
 */
#include "game/sidegames/platformer/objects/KnightTemplate.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platformer/Character.h"
#include "engine/platformer/CharacterController2D.h"
#include "engine/platformer/CharacterMelee.h"
#include "engine/platformer/CharacterShoot.h"
#include "engine/platformer/PlatformerLayers.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/sidegames/platformer/KnightExtensions.h"
#include "game/sidegames/platformer/level/PlayerBounds.h"
#include "game/sidegames/platformer/objects/Attacker.h"
#include "game/sidegames/platformer/objects/KnightLook.h"
#include "game/sidegames/platformer/objects/PlayerController.h"
#include "game/sidegames/platformer/objects/Stomp.h"
#include "game/sidegames/platformer/objects/ThrowingStar.h"
#include "game/sidegames/platformer/objects/Victim.h"

namespace game::sidegames::platformer::objects {
using level::BoundsBehavior;
using level::PlayerBounds;

namespace {

constexpr float kHitShown = 0.4f;  // seconds the hit picture shows

engine::GameObject* BuildKnight() {
  auto* knight = engine::GameObject::Create("Knight");
  knight->SetTag("Player");
  knight->SetLayer(engine::platformer::kCharacterLayer);
  auto* r = knight->AddComponent<engine::SpriteRenderer>();
  r->sprite = engine::Sprite::Load("Platformer/Knight/knight_idle");
  r->sortingOrder = 10;
  knight->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
  knight->AddComponent<engine::BoxCollider2D>()->SetSize({0.8f, 1.5f});
  knight->AddComponent<engine::platformer::CharacterController2D>();
  knight->AddComponent<engine::platformer::Character>();
  auto* bounds = knight->AddComponent<PlayerBounds>();
  bounds->Below = BoundsBehavior::Kill;
  bounds->Left = bounds->Right = BoundsBehavior::Constrain;
  knight->AddComponent<KnightLook>();
  // A set addShooter hook replaces the plain CharacterShoot and may return null; the knight then
  // gets no throwing stars.
  engine::platformer::CharacterShoot* shoot =
      KnightExtensions::addShooter ? KnightExtensions::addShooter(*knight)
                                   : knight->AddComponent<engine::platformer::CharacterShoot>();
  if (shoot) ThrowingStar::Arm(*shoot);
  // The sword's reach, shown while an attack swings.
  auto* sword = engine::GameObject::Create("Sword", knight->transform());
  // With its 0.8 width the sword covers x from 0.3 to 1.1. The body ends at 0.4, so there is no
  // gap in which a close enemy would be missed.
  sword->transform()->SetLocalPosition({0.7f, 0, 0});
  auto* reach = sword->AddComponent<engine::BoxCollider2D>();
  reach->SetSize({0.8f, 1});
  reach->SetIsTrigger(true);
  sword->AddComponent<Attacker>();
  // Inactive from the start, so the sword hits nothing before an attack shows it.
  sword->SetActive(false);
  knight->AddComponent<engine::platformer::CharacterMelee>()->damageArea = sword;
  // The feet stomp the enemies the knight lands on; the body takes the hits.
  auto* feet = engine::GameObject::Create("Feet", knight->transform());
  // The sole covers y from -0.95 to -0.65 and the body ends at -0.75, so it reaches 0.2 below the
  // body. It is also 0.1 narrower on each side, which keeps it from touching what merely stands
  // beside the knight.
  feet->transform()->SetLocalPosition({0, -0.8f, 0});
  auto* sole = feet->AddComponent<engine::BoxCollider2D>();
  sole->SetSize({0.6f, 0.3f});
  sole->SetIsTrigger(true);
  feet->AddComponent<Stomp>();
  knight->AddComponent<Victim>()->victimType = VictimType::Player;
  // KnightLook looks for the state name "hit" and shows the hit picture until this state has run
  // its length, so the name must match there.
  knight->AddComponent<engine::Animator>()->AddState("idle", 1, true).AddState("hit", kHitShown);
  knight->AddComponent<PlayerController>();
  return knight;
}

}  // namespace

void RegisterKnightTemplate() {
  // An existing registration is kept, so calling this again changes nothing.
  if (!engine::Templates::Exists(kKnightTemplate))
    engine::Templates::Register(kKnightTemplate, BuildKnight);
}

}  // namespace game::sidegames::platformer::objects
