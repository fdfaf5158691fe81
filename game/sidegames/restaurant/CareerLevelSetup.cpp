/*
 * Decides once, at start, whether a level button is locked, so userLevelAdvance must be loaded by
 * then; later progress changes nothing here.
 */
#include "game/sidegames/restaurant/CareerLevelSetup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/sidegames/restaurant/CareerMapManager.h"

namespace game::sidegames {

void CareerLevelSetup::Start() {
  locked = levelNumber > CareerMapManager::userLevelAdvance + 1;
  if (engine::Transform* lock = transform()->Find("Lock")) lock->gameObject()->SetActive(locked);
}

}  // namespace game::sidegames
