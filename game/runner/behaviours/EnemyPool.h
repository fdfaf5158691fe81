#pragma once
// A plain pool of enemy objects: its children, one handed out at random.
//
//   auto* pool = holder->AddComponent<EnemyPool>();
//   if (auto* enemy = pool->getEnemy()) enemy->SetActive(true);
#include "engine/core/Component.h"

namespace game::runner::behaviours {

class EnemyPool : public engine::Behaviour<EnemyPool> {
 public:
  inline static int AvailableEnemies = 0;

  void Start() override;
  engine::GameObject* getEnemy() const;  // null when the pool is empty
};

}  // namespace game::runner::behaviours
