/*
 * Carries out the choice made at a level's end: 0 reloads the active scene, 1 opens the menu, 2
 * raises selectedLevel and then reloads; other indexes do nothing.
 */
#include "game/sidegames/platformer/LevelComplete.h"

#include "engine/core/SceneManager.h"
#include "engine/platformer/Character.h"
#include "engine/platformer/GameManager.h"
#include "game/sidegames/platformer/MainMenu.h"
#include "game/sidegames/platformer/PlatformerScenes.h"

namespace game::sidegames::platformer {

void LevelComplete::Levelcomplete(int index) {
  if (index < 0 || index > 2) return;
  // The level's end may have left time at 0.
  engine::platformer::GameManager::Instance().SetTimeScale(1);
  if (index == 1) {
    engine::SceneManager::LoadScene(kMenuScene);
    return;
  }
  if (index == 2) ++MainMenu::selectedLevel;
  engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().name());
}

}  // namespace game::sidegames::platformer
