#include "engine/platformer/GameManager.h"

#include "engine/core/Singleton.h"
#include "engine/core/Time.h"
#include "engine/platformer/Character.h"
#include "engine/platformer/HUDManager.h"

namespace engine::platformer {

GameManager& GameManager::Instance() {
  return Singleton<GameManager>::FindOrCreate(instance_, "GameManager");
}

void GameManager::Awake() { Singleton<GameManager>::Claim(instance_, *this); }

void GameManager::SetTimeScale(float scale) {
  timeScale_ = scale < 0 ? 0 : scale;
  Time::SetTimeScale(timeScale_);
}

void GameManager::Pause() {
  if (paused_) {
    UnPause();
    return;
  }
  // Time already stopped by something else (a game over, a finished level,
  // a question) stays stopped: a pause now would resume it on its way out.
  if (Time::timeScale() <= 0) return;
  savedTimeScale_ = float(Time::timeScale());
  SetTimeScale(0);
  paused_ = true;
  if (HUDManager* hud = HUDManager::Instance()) hud->SetPause(true);
  onPauseChanged.Invoke(true);
}

void GameManager::UnPause() {
  if (!paused_) return;
  paused_ = false;
  SetTimeScale(savedTimeScale_);
  if (HUDManager* hud = HUDManager::Instance()) hud->SetPause(false);
  onPauseChanged.Invoke(false);
}

void GameManager::KillCharacter(Character& character) {
  if (character.isDead) return;
  if (killHandler)
    killHandler(character);
  else
    character.Kill();
}

}  // namespace engine::platformer
