/*
 * Loads the restaurant's menu scene as soon as its object starts, and logs a failure instead of
 * letting the exception out.
 */
#include "game/sidegames/restaurant/menus/FLEntryLoader.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"

namespace game::sidegames::restaurant::Zepkit::Ferolan {

void FLEntryLoader::Start() {
  if (ferolanMenuSceneName.empty()) {
    engine::Log::Error("[FLEntryLoader] 场景名为空，无法加载 Ferolan 场景。");
    return;
  }
  try {
    // Throwing here sends an unknown name down the same logged path as an exception from the load
    // itself.
    if (!engine::SceneManager::IsRegistered(ferolanMenuSceneName))
      throw std::invalid_argument("no scene of that name in the build");
    engine::SceneManager::LoadScene(ferolanMenuSceneName);
  } catch (const std::exception& e) {
    engine::Log::Error("[FLEntryLoader] 加载场景失败: " + ferolanMenuSceneName + ". Exception: " + e.what());
  }
}

}  // namespace game::sidegames::restaurant::Zepkit::Ferolan
