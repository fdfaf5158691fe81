#include "game/sidegames/platformer/screens/LevelComplete.h"

#include "engine/core/SceneManager.h"
#include "engine/platformer/Character.h"
#include "engine/platformer/GameManager.h"
#include "game/sidegames/platformer/state/KnightState.h"

namespace game::sidegames::platformer::screens {

void LevelComplete::Levelcomplete(int index) {
  if (index < 0 || index > 2) return;
  engine::platformer::GameManager::Instance().SetTimeScale(1);
  // After the last level, "Next level" has nowhere to go but the menu.
  if (index == 1 || (index == 2 && !state::KnightState::Current().NextLevel())) {
    engine::SceneManager::LoadScene(state::kMenuScene);
    return;
  }
  engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().name());
}

}  // namespace game::sidegames::platformer::screens
