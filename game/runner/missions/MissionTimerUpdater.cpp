#include "game/runner/missions/MissionTimerUpdater.h"

#include "engine/core/GameObject.h"

namespace game::runner::missions {

bool MissionTimerUpdater::LevelLocked() {
  engine::GameObject* mission = engine::GameObject::FindWithTag("Mission");
  return mission && mission->GetComponent<MissionTimerUpdater>();
}

}  // namespace game::runner::missions
