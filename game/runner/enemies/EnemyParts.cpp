/*
 * Builds enemies and the boss in code as trees of named nodes. Build puts BabunDogadjaji_new on
 * the contact node and KillTheBaboon on the head zone, both under one kinematic body, then sets
 * the flag and weapon for the kind. Measures scale with `size`, so an enemy keeps its proportions.
 * Node names are part of the contract: other code finds the label, the model and "Boss 1" by them.
 */
#include "game/runner/enemies/EnemyParts.h"

#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/frame/text/TextMeshEffects.h"
#include "game/runner/enemies/BabunDogadjaji_new.h"
#include "game/runner/enemies/BossScript.h"
#include "game/runner/enemies/DestroySpearGorilla.h"
#include "game/runner/enemies/KillTheBaboon.h"

namespace game::runner::enemies {

using engine::GameObject;
using engine::Vector3;

namespace {

// Base for layering: an enemy's shadow draws at 3, the barrel at 4, the model at 5 and the label
// at 7 and 8. The boss takes 6.
constexpr int kEnemyOrder = 5;

GameObject* Node(const std::string& name, GameObject* parent, Vector3 local) {
  auto* obj = GameObject::Create(name, parent->transform());
  obj->transform()->SetLocalPosition(local);
  return obj;
}

void Draw(GameObject* obj, const std::string& picture, int order) {
  auto* r = obj->AddComponent<engine::SpriteRenderer>();
  r->sprite = engine::Sprite::Load(picture);
  r->sortingOrder = order;
}

// The body's clips: what plays is the model the game reads; nothing moves it.
void BodyAnimator(GameObject* body) {
  auto* a = body->AddComponent<engine::Animator>();
  a->AddState("New State", 1, true);
  for (const char* s : {"Walking_left", "Running", "Fly", "Chest_drum", "Idle", "Idle_Udaranje",
                        "koplje", "Boomerang"})
    a->AddState(s, 1, true);
  for (const char* s : {"Jump", "Jump2", "Death", "DeathJump", "Strike_1"}) a->AddState(s, 0.8f);
  // Starts true, so a new enemy counts as standing on the ground.
  a->AddParameter("Land", engine::AnimatorParameterType::Bool, 1);
  a->AddParameter("changeSide", engine::AnimatorParameterType::Bool, 0);
}

void RewardLabel(GameObject* body, float size) {
  // At 1.9 sizes the label floats clear of the head zone, whose top is at 1.3 + 0.15 = 1.45 sizes.
  auto* holder = Node("+3CoinsHolder", body, {0, size * 1.9f, -0.1f});
  auto* a = holder->AddComponent<engine::Animator>();
  a->AddState("Hidden", 1, true);
  a->AddState("FadeOutCoins", 1.0f);
  auto* text = Node("+3Coins", holder, {});
  // A child of the text, so it moves along with it at a fixed offset.
  auto* shadow = Node("+3CoinsShadow", text, {0.05f, -0.05f, 0.01f});
  for (GameObject* o : {text, shadow}) {
    auto* t = o->AddComponent<engine::TextMesh>();
    // Only a starting value: a kill writes the amount paid into the text, such as "+6" for a
    // boomerang thrower.
    t->text = "+3";
    t->anchor = engine::TextAnchor::MiddleCenter;
    t->characterSize = 0.6f;
    t->SetEnabled(false);  // shown by a kill
    t->sortingOrder = o == text ? kEnemyOrder + 3 : kEnemyOrder + 2;
    t->color = o == text ? engine::Color{1, 0.85f, 0.1f, 1} : engine::Color{0, 0, 0, 0.6f};
    o->AddComponent<frame::TextMeshEffects>();
  }
}

void SetFlag(BabunDogadjaji_new& b, EnemyParts::Kind kind) {
  using K = EnemyParts::Kind;
  // Raises one flag and clears none. A behaviour that already had another flag would keep both,
  // and its own order of checks would then decide.
  switch (kind) {
    case K::patrol: b.patrol = true; break;
    case K::hop: b.jump = true; break;
    case K::run: b.run = true; break;
    case K::runAndLeap: b.runAndJump = true; break;
    case K::hover: b.fly = true; break;
    case K::idle: b.IdleUdaranje = true; break;
    case K::chestDrum: b.udaranjePoGrudi = true; break;
    case K::spear: b.koplje = true; break;
    case K::boomerang: b.boomerang = true; break;
  }
}

// The thrown things sit in the model's hand; the spear hurts through its tag.
void Weapons(GameObject* body, GameObject* zone, BabunDogadjaji_new& b, EnemyParts::Kind kind,
             float size) {
  if (kind == EnemyParts::Kind::hover) {
    auto* rocket = Node("BureRaketa", body, {0, -size * 0.45f, 0.05f});
    Draw(rocket, "Runner/Level/barrel", kEnemyOrder - 1);
    rocket->transform()->SetLocalScale({0.6f * size, 0.6f * size, 1});
    rocket->SetActive(false);
    b.bureRaketa = rocket;
  } else if (kind == EnemyParts::Kind::spear) {
    auto* spear = Node("Koplje", body, {-size * 0.55f, size * 0.1f, 0});
    spear->SetTag("Enemy");
    auto* box = spear->AddComponent<engine::BoxCollider2D>();
    box->SetSize({size * 0.8f, 0.15f});
    box->SetIsTrigger(true);
    // The link goes to the head zone, not the body, because that is the node that carries
    // KillTheBaboon. The component is added there later in Build, which is fine since it is looked
    // up only when the spear is hit.
    spear->AddComponent<DestroySpearGorilla>()->gorilla = zone->transform();
    b.Koplje = spear;
  } else if (kind == EnemyParts::Kind::boomerang) {
    b.Boomerang = Node("Boomerang", body, {-size * 0.5f, size * 0.3f, 0});
  }
}

}  // namespace

// The first match wins, so a name with both "Flying" and "Boomerang" gives hover. Matching is
// case-sensitive, and anything else, even an empty name, is a patrol: "SpearGorilla" gives spear,
// "Gorilla" gives patrol. The other kinds have to be asked for directly.
EnemyParts::Kind EnemyParts::KindFor(const std::string& name) {
  if (name.find("Flying") != std::string::npos) return Kind::hover;
  if (name.find("Boomerang") != std::string::npos) return Kind::boomerang;
  if (name.find("Spear") != std::string::npos) return Kind::spear;
  return Kind::patrol;
}

GameObject* EnemyParts::Build(GameObject* group, Kind kind, const std::string& picture, float size) {
  auto* body = Node("BaboonReal", group, {0, 0, 0});
  BodyAnimator(body);
  auto* rb = body->AddComponent<engine::Rigidbody2D>();
  rb->SetBodyType(engine::RigidbodyType2D::Kinematic);
  rb->SetFreezeRotation(true);
  // Raised by half its size, so the body's origin lies at the feet of a picture one unit tall and
  // not at its middle.
  auto* model = Node("Baboon", body, {0, size * 0.5f, 0});
  model->transform()->SetLocalScale({size, size, 1});
  Draw(model, picture, kEnemyOrder);
  auto* shadow = Node("shadow", body, {0, 0, 0.1f});
  Draw(shadow, "Runner/Level/enemy_shadow", kEnemyOrder - 2);
  shadow->transform()->SetLocalScale({size, 0.25f, 1});
  RewardLabel(body, size);
  // The head zone stands above the body circles and above a running monkey's
  // head, so a landing meets it first and a run into the body does not.
  auto* zone = Node("_BabunNadrlja", body, {0, size * 1.3f, 0});
  // For size 2 the zone spans heights 2.3 to 2.9, while the upper circle ends at 1.24 + 0.6 =
  // 1.84. Keep that gap when changing either.
  auto* top = zone->AddComponent<engine::BoxCollider2D>();
  top->SetSize({size * 0.8f, size * 0.3f});
  top->SetIsTrigger(true);
  auto* contact = Node("_MajmunceNadrlja", body, {0, 0, 0});
  auto* cloud = Node("Oblak", body, {0, size * 0.5f, -0.05f})->AddComponent<engine::ParticleSystem>();
  // The circles cover 0 to 0.6 and 0.32 to 0.92 of the size, overlapping so that the body has no
  // gap at the waist.
  for (float y : {size * 0.3f, size * 0.62f}) {
    auto* c = contact->AddComponent<engine::CircleCollider2D>();
    c->SetRadius(size * 0.3f);
    c->SetOffset({0, y});
  }
  auto* b = contact->AddComponent<BabunDogadjaji_new>();
  SetFlag(*b, kind);
  b->senka = shadow->transform();
  b->oblak = cloud;
  b->distance = 2;
  Weapons(body, zone, *b, kind, size);
  // Only the leaping kind gets this second reference to the same shadow that `senka` already
  // holds.
  if (kind == Kind::runAndLeap) b->baboonShadow = shadow->transform();
  zone->AddComponent<KillTheBaboon>();
  return body;
}

GameObject* EnemyParts::BuildBoss(engine::Transform* parent, Vector3 position) {
  auto* boss = parent ? GameObject::Create("Boss", parent) : GameObject::Create("Boss");
  // Sets the world position, so a parent's own offset doesn't shift the boss.
  boss->transform()->SetPosition(position);
  auto* rb = boss->AddComponent<engine::Rigidbody2D>();
  rb->SetBodyType(engine::RigidbodyType2D::Kinematic);
  rb->SetFreezeRotation(true);
  rb->SetMass(50);  // heavy: the chase's push per step stays small beside its top speed
  auto* box = boss->AddComponent<engine::BoxCollider2D>();
  // With the offset below, the box stands on the boss's origin. It sits on the root and not on the
  // model, so it stays put while the model slides in.
  box->SetSize({3, 3});
  box->SetOffset({0, 1.5f});
  // Starts 12 units up; BossScript finds the model by this name and brings it down to -1.
  auto* model = Node("Boss 1", boss, {0, 12, 0});
  model->transform()->SetLocalScale({3.5f, 3.5f, 1});
  Draw(model, "Runner/Level/boss", kEnemyOrder + 1);
  auto* a = model->AddComponent<engine::Animator>();
  a->AddState("Idle", 1, true);
  a->AddState("Stomp", 0.6f);
  a->AddState("Run", 0.5f, true);
  // Lets the trigger start the stomp from whatever state is playing. BossScript sets it by the
  // same name once the slide ends.
  a->AddAnyStateTransition("Stomp").When("Stomp", engine::AnimatorConditionMode::If);
  boss->AddComponent<BossScript>();
  return boss;
}

}  // namespace game::runner::enemies
