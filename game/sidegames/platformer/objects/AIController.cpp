/*
 * Adds its own game object to the manager's enemy list at start, or does nothing without a
 * manager.
 */
#include "game/sidegames/platformer/objects/AIController.h"

#include "game/sidegames/platformer/state/MyManager.h"

namespace game::sidegames::platformer::objects {
using state::MyManager;

void AIController::Start() {
  if (MyManager* my = MyManager::Instance()) my->enemyList.emplace_back(gameObject());
}

}  // namespace game::sidegames::platformer::objects
