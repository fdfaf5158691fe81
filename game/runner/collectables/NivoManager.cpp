/*
 * Keeps its game object alive when another scene is loaded.
 */
#include "game/runner/collectables/NivoManager.h"

#include "engine/core/Engine.h"

namespace game::runner::collectables {

void NivoManager::Awake() { engine::DontDestroyOnLoad(gameObject()); }

}  // namespace game::runner::collectables
