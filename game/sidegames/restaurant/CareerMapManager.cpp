/*
 * Copies the saved career progress into the static that the level buttons compare against.
 */
#include "game/sidegames/restaurant/CareerMapManager.h"

#include "engine/storage/PlayerPrefs.h"

namespace game::sidegames {

void CareerMapManager::Awake() { userLevelAdvance = engine::PlayerPrefs::GetInt(kProgressKey, 0); }

}  // namespace game::sidegames
