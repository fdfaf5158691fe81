/*
 * Ties the stored sound switches to an object that outlives scene changes: waking loads them, and
 * each pause and the quit write them back.
 */
#include "game/frame/sound/SoundManager.h"

#include "engine/core/Engine.h"
#include "game/frame/sound/PlaySounds.h"

namespace game::frame {

void SoundManager::Awake() {
  gameObject()->SetName("SoundManager");
  engine::DontDestroyOnLoad(gameObject());
  PlaySounds::LoadSwitches();
}

void SoundManager::OnApplicationPause(bool paused) {
  if (paused) PlaySounds::SaveSwitches();  // resuming writes nothing
}

void SoundManager::OnApplicationQuit() { PlaySounds::SaveSwitches(); }

}  // namespace game::frame
