#pragma once
// Builds an enemy's object tree under a group: the body "BaboonReal" with
// its animator and rigid body, the contact colliders with the behaviour, the
// stomp zone, the drawn model, the shadow and the "+N" label. Also the boss.
//
//   auto* group = engine::GameObject::Create("SpearGorilla", entity->transform());
//   EnemyParts::Build(group, EnemyParts::Kind::spear, "Runner/Level/spear_gorilla", 1.5f);
#include <string>

#include "engine/core/Component.h"

namespace game::runner::enemies {

struct EnemyParts {
  enum class Kind { patrol, hop, run, runAndLeap, hover, idle, chestDrum, spear, boomerang };

  // `picture` is a sprite path; `size` the drawn height in world units.
  static engine::GameObject* Build(engine::GameObject* group, Kind kind, const std::string& picture,
                                   float size);
  // The kind a level pool member of this name gets.
  static Kind KindFor(const std::string& entityName);
  // The boss of a boss stage, its model "Boss 1" above the view, waiting.
  static engine::GameObject* BuildBoss(engine::Transform* parent, engine::Vector3 position);
};

}  // namespace game::runner::enemies
