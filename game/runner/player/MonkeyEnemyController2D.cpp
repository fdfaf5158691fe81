/*
 * Finds the enemy controller's registered instance, falling back to a scene search when the
 * reference is empty, and writes its intro lines to the engine log.
 */
#include "game/runner/player/MonkeyEnemyController2D.h"

#include "engine/core/EngineFind.h"
#include "engine/core/Log.h"

namespace game::runner::player {

MonkeyEnemyController2D* MonkeyEnemyController2D::Instance() {
  if (!instance) instance = engine::FindObjectOfType<MonkeyEnemyController2D>(true);
  return instance.Get();
}

void MonkeyEnemyController2D::IntroLog(const std::string& line) { engine::Log::Info(line); }

}  // namespace game::runner::player
