/*
 * Reacts to piece borders entering its trigger. The first crossing only marks pool members as
 * active and asks the builder to reposition. Later ones start a routine that sets the crossed
 * piece to state 1, then works through the enemy, environment, coin and special pools with short
 * waits between, and asks for the next piece last. Members are freed in two steps shared through
 * trenutnoJeAktivan: one crossing marks a placed member, a later one frees it if its piece has
 * left.
 */
#include "game/runner/level/UnistiteljEvents.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "game/runner/collectables/BarrelExplode.h"
#include "game/runner/level/EntityProperties.h"
#include "game/runner/level/LevelFactory.h"
#include "game/runner/level/LevelFactoryKind.h"
#include "game/runner/level/LevelPrefabProperties.h"

namespace game::runner::level {

using detail::Member;
using engine::GameObject;

namespace {

void ColliderOf(GameObject* obj, bool on) {
  if (auto* c = obj ? obj->GetComponent<engine::Collider2D>() : nullptr) c->SetEnabled(on);
}

// Barrels come back whole before they are used again.
void RestoreBarrel(engine::Transform* holder) {
  if (!holder) return;
  holder->gameObject()->SendMessage("ObnoviBure");
  // The barrel's own trigger sits on the member above its model.
  if (auto* barrel = holder->GetComponentInParent<collectables::BarrelExplode>()) barrel->ObnoviBure();
}

// Null passes through, so calls can be nested to go down several levels without a check at each.
engine::Transform* FirstChild(engine::Transform* t) {
  return t && t->childCount() > 0 ? t->GetChild(0) : nullptr;
}

// The list is gathered before the caller changes anything, so freeing or destroying members does
// not disturb the walk over the pool's children.
std::vector<EntityProperties*> PlacedMembers(GameObject* pool) {
  std::vector<EntityProperties*> out;
  if (!pool) return out;
  for (engine::Transform* t : pool->transform()->children())
    if (EntityProperties* m = Member(t))
      if (!m->slobodanEntitet) out.push_back(m);
  return out;
}

}  // namespace

void UnistiteljEvents::Start() {
  enemyPool = GameObject::Find("__EnemiesPool");
  environmentPool = GameObject::Find("__EnvironmentPool");
  coinsPool = GameObject::Find("__CoinsPool");
  specialPool = GameObject::Find("__SpecialPool");
}

void UnistiteljEvents::OnTriggerEnter2D(engine::Collider2D& other) {
  if (other.gameObject()->name() != "__GranicaDesno") return;
  ++brojac;
  if (start <= 0) {
    if (LevelFactory::instance) LevelFactory::instance->Reposition();
    ++start;
    other.SetEnabled(false);
    TrenutnoSeKoristi();
    return;
  }
  StartRoutine(vratiNazadUPool(other.gameObject()));
}

// Marks free members as well as placed ones, so a member already standing when the first border is
// crossed skips the marking step and can be freed on the next crossing.
void UnistiteljEvents::TrenutnoSeKoristi() {
  for (GameObject* pool : {enemyPool.Get(), environmentPool.Get(), coinsPool.Get(),
                           specialPool.Get()}) {
    if (!pool) continue;
    for (engine::Transform* t : pool->transform()->children())
      if (EntityProperties* m = Member(t))
        if (!m->trenutnoJeAktivan) m->trenutnoJeAktivan = true;
  }
}

// A marked member is freed only once the piece it stands on has gone by.
engine::Routine UnistiteljEvents::vratiNazadUPool(engine::Ref<GameObject> border) {
  if (GameObject* b = border.Get()) {
    // The collider goes off first, so this border is not reported again while the routine waits.
    ColliderOf(b, false);
    if (engine::Transform* parent = b->transform()->parent())
      if (auto* piece = parent->gameObject()->GetComponent<LevelPrefabProperties>())
        piece->slobodanTeren = 1;
  }
  ReturnEnemies();
  co_await engine::WaitForSeconds{0.02};
  ReturnPlain(environmentPool.Get());
  co_await engine::WaitForSeconds{0.02};
  ReturnPlain(coinsPool.Get());
  co_await engine::WaitForSeconds{0.02};
  ReturnSpecials();
  co_await engine::WaitForSeconds{0.02};
  // Comes after all four pools, so the builder finds the members freed by this crossing. Once
  // trebaFinish is set, no further piece is requested here.
  if (!LevelFactory::trebaFinish && LevelFactory::instance) LevelFactory::instance->Reposition();
}

void UnistiteljEvents::ReturnEnemies() {
  for (EntityProperties* m : PlacedMembers(enemyPool.Get())) {
    if (!m->trenutnoJeAktivan) {
      m->trenutnoJeAktivan = true;
    } else if (!m->PieceHasLeft()) {
      continue;
    } else if (m->instanciran) {
      // Members flagged instanciran are destroyed rather than kept, so the pool does not grow with
      // extra copies.
      engine::Destroy(m->gameObject());
    } else {
      // The barrel's holder lies two levels below an enemy member, but one level below a special
      // one.
      if (m->Type == 18) RestoreBarrel(FirstChild(FirstChild(m->transform())));
      m->slobodanEntitet = true;
    }
  }
}

void UnistiteljEvents::ReturnPlain(GameObject* pool) {
  for (EntityProperties* m : PlacedMembers(pool)) {
    if (!m->trenutnoJeAktivan)
      m->trenutnoJeAktivan = true;
    else if (m->PieceHasLeft())
      m->slobodanEntitet = true;
  }
}

void UnistiteljEvents::ReturnSpecials() {
  for (EntityProperties* m : PlacedMembers(specialPool.Get())) {
    if (!m->trenutnoJeAktivan) {
      m->trenutnoJeAktivan = true;
    } else if (m->PieceHasLeft()) {
      if (m->Type == 2) RestoreBarrel(FirstChild(m->transform()));
      m->slobodanEntitet = true;
    }
  }
}

}  // namespace game::runner::level
