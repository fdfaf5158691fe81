/*
 * Forwards a level change by name to SceneManager, keeping no state.
 */
#include "engine/platformer/SceneLoader.h"

#include "engine/core/SceneManager.h"

namespace engine::platformer {

void SceneLoader::LoadScene(std::string_view name) { SceneManager::LoadScene(name); }

}  // namespace engine::platformer
