#pragma once
// Marks the mission popup of a level that is still time-locked: while it sits
// on the object tagged "Mission" the island map refuses Play.
//
//   GameObject::FindWithTag("Mission")->AddComponent<MissionTimerUpdater>();
//   bool locked = MissionTimerUpdater::LevelLocked();
#include "engine/core/Component.h"

namespace game::runner::missions {

class MissionTimerUpdater : public engine::Behaviour<MissionTimerUpdater> {
 public:
  // A countdown lock sits on the object tagged "Mission".
  static bool LevelLocked();
};

}  // namespace game::runner::missions
