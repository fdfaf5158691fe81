// The lesson manager's sound: the lesson music that takes the place of the
// shared menu or gameplay music, and the win sound.
#include <algorithm>
#include <cmath>

#include <spdlog/fmt/fmt.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/frame/sound/PlaySounds.h"
#include "game/lessons/core/AudioFeedback.h"
#include "game/lessons/core/MathGameManager.h"
#include "game/lessons/core/ResourcePathGuard.h"

namespace MathGame::Core {
namespace {

using game::frame::PlaySounds;

constexpr const char* kWinSound = "MathGame/Common/Audio/success_pop";

bool Playing(const engine::Ref<engine::AudioSource>& s) { return s && s->isPlaying(); }

}  // namespace

void MathGameManager::InitializeMathGameBgmSource() {
  engine::GameObject* obj = engine::GameObject::Create("MathGame_BGM", transform());
  auto* source = obj->AddComponent<engine::AudioSource>();
  source->playOnAwake = false;
  source->loop = true;
  source->volume = 1;
  mathGameBgmSource = source;
}

void MathGameManager::SwitchToMathGameBgm() {
  SaveCurrentBgmState();
  StopCurrentBgm();
  PlayMathGameBgm();
}

void MathGameManager::SaveCurrentBgmState() {
  if (Playing(PlaySounds::BackgroundMusic_Menu)) {
    originalBgmClip = PlaySounds::BackgroundMusic_Menu->clip;
    originalBgmWasPlaying = true;
  } else if (Playing(PlaySounds::BackgroundMusic_Gameplay)) {
    originalBgmClip = PlaySounds::BackgroundMusic_Gameplay->clip;
    originalBgmWasPlaying = true;
  }
  // Nothing playing (from a lesson's second level on, the shared music is
  // already stopped): keep what the first level remembered, so the music
  // that played before the lesson comes back after it.
}

void MathGameManager::StopCurrentBgm() {
  if (Playing(PlaySounds::BackgroundMusic_Menu)) PlaySounds::BackgroundMusic_Menu->Stop();
  if (Playing(PlaySounds::BackgroundMusic_Gameplay)) PlaySounds::BackgroundMusic_Gameplay->Stop();
}

void MathGameManager::PlayMathGameBgm() {
  if (!currentLesson || currentLesson->backgroundMusic.empty()) {
    engine::Log::Info("[MathGameManager] 数学游戏无背景音乐配置");
    return;
  }
  const std::string& path = currentLesson->backgroundMusic;
  auto clip = ResourcePathGuard::LoadClip(path, "MathGameManager");
  auto* source = mathGameBgmSource.Get();
  if (!clip || !source) {
    engine::Log::Error("[MathGameManager] 无法加载背景音乐: " + path);
    return;
  }
  const float raw = currentLesson->backgroundMusicVolume;
  const float volume = std::isfinite(raw) ? std::clamp(raw, 0.0f, 1.0f) : 1.0f;
  // Each question of a lesson asks again: the music already playing goes on.
  if (source->isPlaying() && source->clip &&
      (source->clip == clip || source->clip->name == clip->name)) {
    source->volume = volume;
    return;
  }
  source->clip = clip;
  source->volume = volume;
  source->Play();
  engine::Log::Info(
      fmt::format("[MathGameManager] 播放数学游戏背景音乐: {0}, volume={1}", path, volume));
}

void MathGameManager::StopMathGameBgm() {
  if (Playing(mathGameBgmSource)) mathGameBgmSource->Stop();
  if (Playing(PlaySounds::BackgroundMusic_Gameplay)) PlaySounds::BackgroundMusic_Gameplay->Stop();
}

void MathGameManager::RestoreOriginalBgm() {
  if (Playing(mathGameBgmSource)) mathGameBgmSource->Stop();
  if (!originalBgmWasPlaying || !originalBgmClip) return;
  if (PlaySounds::BackgroundMusic_Menu && PlaySounds::BackgroundMusic_Menu->clip == originalBgmClip)
    PlaySounds::Play_BackgroundMusic_Menu();
  else if (PlaySounds::BackgroundMusic_Gameplay &&
           PlaySounds::BackgroundMusic_Gameplay->clip == originalBgmClip)
    PlaySounds::Play_BackgroundMusic_Gameplay();
}

void MathGameManager::PlayMathGameWinSound() {
  if (!PlaySounds::soundOn) return;
  if (ResourcePathGuard::LoadClip(kWinSound, "MathGameManager")) {
    AudioFeedback::PlaySuccess(kWinSound, 1);
    return;
  }
  engine::Log::Error(std::string("[MathGameManager] 无法加载数学游戏胜利音效: ") + kWinSound);
  PlaySounds::Play_Level_Completed_Popup();
}

}  // namespace MathGame::Core
