/*
 * Builds the level's objects in code and registers one builder per template name. Small helpers
 * supply the common parts: Drawn gives a scaled sprite, Trigger a trigger box, Target something
 * that can be hit and OneWayStep a platform to land on. Behaviour comes from the components added
 * on top, which the builders configure through their public fields. Registration has to run before
 * a level instantiates any of these names.
 */
#include "game/sidegames/platformer/objects/LevelObjectTemplates.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platformer/PlatformerLayers.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/sidegames/platformer/objects/AIController.h"
#include "game/sidegames/platformer/objects/AnimatorEvents.h"
#include "game/sidegames/platformer/objects/Attacker.h"
#include "game/sidegames/platformer/objects/Coin.h"
#include "game/sidegames/platformer/objects/DestroyParticle.h"
#include "game/sidegames/platformer/objects/MyPathMoverment.h"
#include "game/sidegames/platformer/objects/SpecialBlock.h"
#include "game/sidegames/platformer/objects/ThrowingStar.h"
#include "game/sidegames/platformer/objects/Victim.h"

namespace game::sidegames::platformer::objects {
namespace {

using engine::GameObject;

constexpr float kBridgeThickness = 0.375f;  // the plank of its 1-unit picture
constexpr float kBiteWidth = 0.6f;    // the enemy's middle, of its 1-unit box: a graze is no bite
constexpr float kBiteHeight = 0.55f;  // from its feet up
constexpr float kTntTick = 0.5f;      // seconds between the fuse's ticks
constexpr float kTntBlast = 0.4f;

GameObject* Drawn(const char* name, const char* picture, float size) {
  auto* o = GameObject::Create(name);
  auto* r = o->AddComponent<engine::SpriteRenderer>();
  r->sprite = engine::Sprite::Load(std::string("Platformer/") + picture);
  r->sortingOrder = 5;
  // The scale also applies to colliders and children, so the sizes set by the builders are in the
  // object's own units: a box 1 wide on an object of size 0.9 is 0.9 wide in the level.
  o->transform()->SetLocalScale({size, size, 1});
  return o;
}

engine::BoxCollider2D* Trigger(GameObject* o) {
  auto* box = o->AddComponent<engine::BoxCollider2D>();
  box->SetIsTrigger(true);
  return box;
}

GameObject* Effect(const char* name, const char* picture) {
  GameObject* o = Drawn(name, picture, 0.6f);
  auto* fx = o->AddComponent<engine::ParticleSystem>();
  fx->duration = 0.4;
  // The effect has to end by itself, since DestroyParticle hides it only once it stops playing.
  fx->loop = false;
  o->AddComponent<DestroyParticle>()->par = fx;
  return o;
}

GameObject* Gem() {
  GameObject* o = Drawn("Gem", "Objects/gem_blue", 0.5f);
  Trigger(o);
  o->AddComponent<engine::Rigidbody2D>()->SetGravityScale(1);
  auto* gem = o->AddComponent<Coin>();
  // Only the starting value: a type other than coin or checkPoint makes Coin pick a random colour
  // when the gem is enabled.
  gem->type = ItemType::bluegem;
  // Same order as ItemType from bluegem on, because Coin uses one random number for both: sprite i
  // belongs to type i + 1.
  const char* colours[4] = {"gem_blue", "gem_red", "gem_purple", "gem_yellow"};
  for (int i = 0; i < 4; ++i)
    gem->gemSpr[i] = engine::Sprite::Load(std::string("Platformer/Objects/") + colours[i]);
  return o;
}

GameObject* Star() {
  GameObject* o = Drawn("Star", "Objects/star", 0.4f);
  o->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
  Trigger(o);
  o->AddComponent<ThrowingStar>();
  return o;
}

GameObject* Target(const char* name, const char* picture, VictimType type, bool trigger = true) {
  GameObject* o = Drawn(name, picture, 0.9f);
  auto* v = o->AddComponent<Victim>();
  v->victimType = type;
  // The Victim keeps its collider in col; it starts as a trigger and becomes solid below when the
  // caller passes false.
  v->col = Trigger(o);
  // A trigger meets the sword's trigger only through a solid side.
  v->col->SetIsTrigger(trigger);
  return o;
}

// The lower part of an enemy bites: a knight walking into it loses a heart,
// while one landing on it from above meets its head first (its feet strike).
GameObject* Enemy() {
  GameObject* o = Target("Enemy", "Objects/enemy", VictimType::Enemy);
  o->AddComponent<AIController>();
  // The bite is a child with its own collider, so it can be smaller than the body that takes hits
  // and be switched off separately.
  auto* bite = GameObject::Create("Bite", o->transform());
  auto* jaws = Trigger(bite);
  jaws->SetSize({kBiteWidth, kBiteHeight});
  // Sets the jaws on the bottom of the enemy's 1-unit box: the offset is (0.55 - 1) / 2 = -0.225,
  // so they cover y from -0.5 to 0.05 and leave the head free.
  jaws->SetOffset({0, (kBiteHeight - 1) / 2});
  bite->AddComponent<Attacker>();
  return o;
}

// Three hits light the fuse: five ticks, flashing, then the blast clears the
// screen's enemies and the barrel is gone.
GameObject* Tnt() {
  GameObject* o = Target("Tnt", "Objects/tnt", VictimType::TNT);
  auto* animator = o->AddComponent<engine::Animator>();
  animator->AddState("idle", 1, true)
      .AddState("tnt", Victim::kTntTicks * kTntTick)
      .AddState("tntex", kTntBlast);
  // The callbacks below outlive this function, so they capture references and test them before
  // use.
  engine::Ref<Victim> victim = o->GetComponent<Victim>();
  engine::Ref<engine::SpriteRenderer> look = o->GetComponent<engine::SpriteRenderer>();
  auto* events = o->AddComponent<AnimatorEvents>();
  // Counting from 1 puts the first tick half a second after the fuse is lit and the last, at 5 *
  // 0.5 = 2.5 s, on the very end of the "tnt" state.
  for (int tick = 1; tick <= Victim::kTntTicks; ++tick)
    events->Add("tnt", tick * kTntTick, [victim, look, tick] {
      // Odd ticks turn the barrel red and even ones white, so the fifth leaves it red.
      if (look) look->color = tick % 2 ? engine::Color{1, 0.35f, 0.3f, 1} : engine::Color::white();
      if (victim) victim->CountToExplosion();
    });
  events->Add("tntex", 0, [look] {
    if (!look) return;
    look->sprite = engine::Sprite::Load("Platformer/Objects/burst");
    // Clears the red left by the last tick, which would otherwise tint the burst.
    look->color = engine::Color::white();
    look->transform()->SetLocalScale({2.2f, 2.2f, 1});
  });
  // Placed at the end of the state, so the burst is seen for its 0.4 s before the object goes.
  events->Add("tntex", kTntBlast, [victim] {
    if (victim) victim->DestroyObject();
  });
  return o;
}

GameObject* CoinPickup() {
  GameObject* o = Drawn("Coin", "Objects/coin", 0.5f);
  Trigger(o);
  o->AddComponent<Coin>()->type = ItemType::coin;
  return o;
}

GameObject* CheckpointFlag() {
  GameObject* o = Drawn("CheckpointFlag", "Objects/flag", 1);
  Trigger(o)->SetSize({0.6f, 1.5f});
  o->AddComponent<Coin>()->type = ItemType::checkPoint;
  return o;
}

// A step passed from below: `height` of its picture is solid, a trigger above it.
engine::BoxCollider2D* OneWayStep(GameObject* o, float height) {
  o->SetLayer(engine::platformer::kOneWayLayer);
  auto* solid = o->AddComponent<engine::BoxCollider2D>();
  solid->SetSize({1, height});
  Trigger(o)->SetSize({1, 0.3f});
  // back() must be the trigger, which holds because the solid box was added first. The offset
  // rests the trigger on the solid top: for a height of 0.5 the solid ends at 0.25, and the
  // trigger, centred at 0.4, covers 0.25 to 0.55.
  o->GetComponents<engine::BoxCollider2D>().back()->SetOffset({0, height / 2 + 0.15f});
  return solid;
}

GameObject* Bridge() {
  // The root is an empty hinge with the plank beside it, so turning the root swings the plank
  // about its end and not its middle.
  auto* hinge = GameObject::Create("Bridge");
  GameObject* plank = Drawn("Plank", "Objects/bridge", 1);
  plank->transform()->SetParent(hinge->transform(), false);
  plank->SetLayer(engine::platformer::kOneWayLayer);
  plank->AddComponent<engine::BoxCollider2D>()->SetSize({1, kBridgeThickness});
  hinge->AddComponent<SpecialBlock>()->type = Objectype::fallRightBridge;
  SetBridgeLength(hinge, 1);
  return hinge;
}

GameObject* MovingPlatform() {
  GameObject* o = Drawn("MovingPlatform", "Objects/bridge", 1);
  // Replaces the scale set by Drawn: 3 units wide and 0.375 * 1.33, about 0.5, thick.
  o->transform()->SetLocalScale({3, 1.33f, 1});
  OneWayStep(o, kBridgeThickness);
  o->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
  o->AddComponent<MyPathMoverment>()->dir = Direction::horizontal;
  return o;
}

GameObject* CrumbleBlock() {
  GameObject* o = Drawn("CrumbleBlock", "Objects/crumble", 1);
  OneWayStep(o, 0.5f);
  auto* body = o->AddComponent<engine::Rigidbody2D>();
  // Without gravity the block stays in place although its body is not kinematic; SpecialBlock
  // receives that body through rig.
  body->SetGravityScale(0);
  auto* block = o->AddComponent<SpecialBlock>();
  block->type = Objectype::tinySmallBlock;
  block->rig = body;
  return o;
}

void Put(const char* path, engine::Templates::Builder builder) {
  // The first registration of a path wins, so repeated calls keep what is there.
  if (!engine::Templates::Exists(path)) engine::Templates::Register(path, std::move(builder));
}

}  // namespace

void RegisterLevelObjectTemplates() {
  Put(kGemTemplate, Gem);
  Put(kWoodParTemplate, [] { return Effect("WoodPar", "Objects/splinter"); });
  Put(kStarTemplate, Star);
  Put(kAIBloodTemplate, [] { return Effect("AIBlood", "Objects/burst"); });
  Put(kCoinTemplate, CoinPickup);
  Put(kEnemyTemplate, Enemy);
  // The only Target built with a solid collider; the lambdas here supply the arguments, as a
  // builder takes none.
  Put(kPrincessTemplate,
      [] { return Target("Princess", "Objects/princess", VictimType::Princess, false); });
  Put(kWoodBoxTemplate, [] { return Target("WoodBox", "Objects/woodbox", VictimType::woodBox); });
  Put(kCheckpointFlagTemplate, CheckpointFlag);
  Put(kTntTemplate, Tnt);
  Put(kSwitchTemplate, [] { return Target("Switch", "Objects/switch", VictimType::switcher); });
  Put(kBridgeTemplate, Bridge);
  Put(kMovingPlatformTemplate, MovingPlatform);
  Put(kCrumbleBlockTemplate, CrumbleBlock);
}

void SetBridgeLength(GameObject* bridge, float length) {
  // Relies on the child name given in Bridge(); a bridge without such a child is left as it is.
  engine::Transform* plank = bridge->transform()->Find("Plank");
  if (!plank) return;
  // Flat, its top is level with the hinge.
  plank->SetLocalPosition({length / 2, -kBridgeThickness / 2, 0});
  // Only x is stretched, so the thickness stays. A length of 4 centres the plank at x = 2 and it
  // covers 0 to 4 from the hinge, its collider included.
  plank->SetLocalScale({length, 1, 1});
}

}  // namespace game::sidegames::platformer::objects
