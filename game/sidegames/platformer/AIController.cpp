/*
 * Adds its object to the manager's enemyList at start, or does nothing without a manager.
 */
#include "game/sidegames/platformer/AIController.h"

#include "game/sidegames/platformer/MyManager.h"

namespace game::sidegames::platformer {

void AIController::Start() {
  if (MyManager* my = MyManager::Instance()) my->enemyList.emplace_back(gameObject());
}

}  // namespace game::sidegames::platformer
