/*
 * Counts the children afresh at each request and picks one at random, while Start stores its count
 * in a static shared by all pools, where the last pool started wins.
 */
#include "game/runner/behaviours/EnemyPool.h"

#include "engine/core/Random.h"
#include "engine/core/Transform.h"

namespace game::runner::behaviours {

void EnemyPool::Start() { AvailableEnemies = transform()->childCount(); }

engine::GameObject* EnemyPool::getEnemy() const {
  int n = transform()->childCount();
  if (n == 0) return nullptr;
  return transform()->GetChild(engine::Random::Range(0, n))->gameObject();
}

}  // namespace game::runner::behaviours
