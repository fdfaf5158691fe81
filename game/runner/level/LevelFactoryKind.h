#pragma once
// One of the seven kinds the level's missions can force into the level, with
// the builder's fields that track it. Private to the builder's files.
#include "game/runner/level/LevelFactory.h"

namespace game::runner::level {

struct LevelFactory::Kind {
  int number;  // 1..7, the kind argument of AdjustProbabilityDueToMission
  int type;    // RunnerEntityType in its pool
  bool enemy;
  int* count;
  float* quota;
  float* step;
  int* busy;
  int* mark;       // enemies only
  bool* mission;   // the level's missions ask for this kind
  int templateIndex;  // enemiesForInstantiate / specialsForInstantiate
};

}  // namespace game::runner::level

#include "engine/core/GameObject.h"
#include "game/runner/level/EntityProperties.h"

namespace game::runner::level::detail {

inline EntityProperties* Member(engine::Transform* t) {
  return t && t->gameObject()->IsAlive() ? t->gameObject()->GetComponent<EntityProperties>()
                                         : nullptr;
}

inline bool HasMembers(const engine::GameObject* pool) {
  return pool && pool->transform()->childCount() > 0;
}

// Baboon parts get back their start state whenever such an enemy is placed.
inline void ResetBaboon(const EntityProperties& m) {
  if (m.Type >= 15 && m.Type <= 18) return;
  for (engine::Transform* child : m.transform()->children())
    if (engine::Transform* b = child->Find("BaboonReal/_MajmunceNadrlja"))
      b->gameObject()->SendMessage("ResetujBabuna");
}

}  // namespace game::runner::level::detail
