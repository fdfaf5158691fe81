/*
 * Plays a story's music on a looping source and its spoken lines on a second one, both found or
 * made on the root object. The two ways to start music meet in StartBgm, which leaves a track that
 * is already playing alone. A fade is a routine on the host whose handle is kept in _fade, so a
 * new start or a stop can end it before touching the volume. Without a root both sources stay
 * empty and nothing sounds.
 */
#include "game/stories/audio/StoryAudioManager.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace StoryPlayerModule {
namespace {

engine::AudioSource* Prepare(engine::AudioSource* s, bool loop) {
  s->loop = loop;
  s->playOnAwake = false;
  s->ignoreListenerPause = true;
  return s;
}

// No error line of the engine's own: the story's warning says what is missing.
std::shared_ptr<engine::AudioClip> LoadClip(const std::string& path) {
  auto info = engine::Resources::LoadAudioClip(path);
  return info ? engine::AudioClip::FromInfo(*info) : nullptr;
}

}  // namespace

StoryAudioManager::StoryAudioManager(engine::GameObject* root, engine::Component* host)
    : _root(root), _host(host) {
  if (!root) return;
  auto sources = root->GetComponents<engine::AudioSource>();
  while (sources.size() < 2) sources.push_back(root->AddComponent<engine::AudioSource>());
  _bgmSource = Prepare(sources[0], true);
  _voiceSource = Prepare(sources[1], false);
}

void StoryAudioManager::StopFade() {
  if (_fade && _host) _host->StopRoutine(_fade);
  _fade = {};
}

void StoryAudioManager::PlayBgmWithFade(const std::string& path, float fadeDuration,
                                        float targetVolume) {
  // A track already playing keeps its volume, or the fade it is in, even if targetVolume differs.
  if (!StartBgm(path, 0)) return;
  if (_host) _fade = _host->StartRoutine(FadeInBgm(fadeDuration, targetVolume), "StoryBgmFade");
}

void StoryAudioManager::PlayBgmIfNeeded(const std::string& path) { StartBgm(path, 1); }

bool StoryAudioManager::StartBgm(const std::string& path, float volume) {
  engine::AudioSource* bgm = _bgmSource.Get();
  if (path.empty() || !bgm) return false;
  // Both tests are needed: the same path is started again once its source has stopped.
  if (path == _currentBgmPath && bgm->isPlaying()) return false;
  // The clip is loaded before anything is stopped, so a missing file leaves the old music and its
  // fade untouched.
  auto clip = LoadClip(path);
  if (!clip) {
    engine::Log::Warning("[StoryAudio] BGM clip not found at path: " + path);
    return false;
  }
  StopFade();  // a fade of the music before must not raise this one
  _currentBgmPath = path;
  bgm->Stop();
  bgm->clip = clip;
  bgm->volume = volume;
  bgm->Play();
  return true;
}

void StoryAudioManager::PlayVoiceOrNarration(const std::string& voicePath,
                                             const std::string& narrationPath) {
  engine::AudioSource* voice = _voiceSource.Get();
  if (!voice) return;
  // Stopping comes before the path check, so a node with neither voice nor narration still
  // silences the line before it.
  voice->Stop();
  const std::string& path = voicePath.empty() ? narrationPath : voicePath;
  if (path.empty()) return;
  auto clip = LoadClip(path);
  if (!clip) {
    engine::Log::Warning("[StoryAudio] Voice/Narration clip not found at path: " + path);
    return;
  }
  voice->clip = clip;
  voice->volume = 1;
  voice->Play();
}

void StoryAudioManager::StopAllWithFade(float fadeDuration) {
  // A fade-in still running would raise the volume that the fade-out lowers.
  StopFade();
  // The track is on its way out: a following story asking for it starts it afresh.
  _currentBgmPath.clear();
  if (_host) _fade = _host->StartRoutine(FadeOutBgm(fadeDuration), "StoryBgmFade");
  if (auto* voice = _voiceSource.Get()) voice->Stop();
}

void StoryAudioManager::StopAllImmediate() {
  StopFade();
  if (auto* bgm = _bgmSource.Get()) bgm->Stop();
  if (auto* voice = _voiceSource.Get()) voice->Stop();
  _currentBgmPath.clear();
}

engine::Routine StoryAudioManager::FadeInBgm(double duration, float target) {
  engine::Ref<engine::AudioSource> source = _bgmSource;
  if (!source) co_return;
  const float initial = source->volume;
  double elapsed = 0;
  while (source) {
    // Testing before the division means a duration of 0 jumps straight to the target. With 1 s
    // from 0 to 0.8, 0.25 s of real time gives k = 0.25 and volume 0.2.
    if (elapsed >= duration) {
      source->volume = target;
      break;
    }
    elapsed += engine::Time::unscaledDeltaTime();
    const float k = static_cast<float>(std::clamp(elapsed / duration, 0.0, 1.0));
    source->volume = initial + (target - initial) * k;
    co_await engine::NextFrame{};
  }
  _fade = {};
}

engine::Routine StoryAudioManager::FadeOutBgm(double duration) {
  engine::Ref<engine::AudioSource> source = _bgmSource;
  if (!source) co_return;
  const float initial = source->volume;
  double elapsed = 0;
  // A duration of 0 skips the loop and stops the music at once. The source is tested again after
  // each wait, as it may be destroyed meanwhile.
  while (source && elapsed < duration && source->isPlaying()) {
    elapsed += engine::Time::unscaledDeltaTime();
    const float k = static_cast<float>(std::clamp(elapsed / duration, 0.0, 1.0));
    source->volume = initial * (1 - k);
    co_await engine::NextFrame{};
  }
  if (source) {
    source->Stop();
    // The source is left at 0; StartBgm sets the volume again before the next Play.
    source->volume = 0;
  }
  _fade = {};
}

}  // namespace StoryPlayerModule
