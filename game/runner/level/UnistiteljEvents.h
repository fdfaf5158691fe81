#pragma once
// The destroyer at the left edge of the view: each piece border it crosses
// sends that piece and what was placed on it back to the pools, and asks the
// builder for the next piece.
//
//   auto* d = camera->Find("Unistitelj")->gameObject()->AddComponent<UnistiteljEvents>();
//   d->OnTriggerEnter2D(*border->GetComponent<engine::Collider2D>());   // what physics does
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/physics/ContactReceiver2D.h"

namespace game::runner::level {

class UnistiteljEvents : public engine::Behaviour<UnistiteljEvents>, public engine::ContactReceiver2D {
 public:
  engine::Ref<engine::GameObject> terrainPool;
  engine::Ref<engine::GameObject> enemyPool, environmentPool, coinsPool, specialPool;
  int start = 0;
  int brojac = 0;

  void Start() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void TrenutnoSeKoristi();
  engine::Routine vratiNazadUPool(engine::Ref<engine::GameObject> border);

 private:
  void ReturnEnemies();
  void ReturnSpecials();
  static void ReturnPlain(engine::GameObject* pool);
};

}  // namespace game::runner::level
