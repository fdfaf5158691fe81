#pragma once
// The level-complete panel's buttons: 0 replay, 1 menu, 2 next level.
//
//   panel->Levelcomplete(2);
#include "engine/core/Component.h"

namespace game::sidegames::platformer::screens {

class LevelComplete : public engine::Behaviour<LevelComplete> {
 public:
  void Levelcomplete(int index);
};

}  // namespace game::sidegames::platformer::screens
