/*
 * Gives access to the scene's manager through one stored reference, set in Awake or by a search.
 */
#include "game/sidegames/platformer/MyManager.h"

#include "engine/core/EngineFind.h"

namespace game::sidegames::platformer {

MyManager* MyManager::Instance() {
  if (!instance_) instance_ = engine::FindObjectOfType<MyManager>(false);
  return instance_.Get();
}

void MyManager::Awake() { instance_ = this; }

}  // namespace game::sidegames::platformer
