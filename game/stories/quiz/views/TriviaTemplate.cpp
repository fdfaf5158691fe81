/*
 * Opens the scene named in levelName; an empty name logs a warning with the object's name and
 * loads nothing.
 */
#include "game/stories/quiz/views/TriviaTemplate.h"

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"

namespace Pomerix {

void PMRLoadLevel::LoadLevel() {
  if (levelName.empty()) {
    engine::Log::Warning("[PMRLoadLevel] " + gameObject()->name() + ": no scene set");
    return;
  }
  engine::SceneManager::LoadScene(levelName);
}

}  // namespace Pomerix
