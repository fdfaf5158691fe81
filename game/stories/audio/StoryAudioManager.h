#pragma once
// Music and voice of the stories, on two sources of the player's object that
// ignore the listener pause. Fades count real time and run on `host`.
//
//   StoryAudioManager audio(playerObject, playerComponent);
//   audio.PlayBgmWithFade("Stories/Music/bgm_forest", 1.0f, 0.8f);  // same track: goes on
//   audio.PlayVoiceOrNarration(node.voice, node.narration);
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineRunner.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"

namespace StoryPlayerModule {

class StoryAudioManager {
 public:
  // Takes the two sources already on `root` or adds them: the player keeps one
  // pair for its whole life, so many stories do not grow its object.
  StoryAudioManager(engine::GameObject* root, engine::Component* host);

  void PlayBgmWithFade(const std::string& path, float fadeDuration, float targetVolume);
  void PlayBgmIfNeeded(const std::string& path);
  void PlayVoiceOrNarration(const std::string& voicePath, const std::string& narrationPath);
  void StopAllWithFade(float fadeDuration);
  void StopAllImmediate();
  void StopAll() { StopAllImmediate(); }

  engine::Routine FadeInBgm(double duration, float targetVolume);
  engine::Routine FadeOutBgm(double duration);

  engine::AudioSource* bgmSource() const { return _bgmSource.Get(); }
  engine::AudioSource* voiceSource() const { return _voiceSource.Get(); }
  const std::string& currentBgmPath() const { return _currentBgmPath; }

 private:
  void StopFade();
  // Starts the music at `volume` unless it is already playing; false when it
  // did not start (no path, no source, no clip, or already playing).
  bool StartBgm(const std::string& path, float volume);

  engine::Ref<engine::GameObject> _root;
  engine::Ref<engine::Component> _host;
  engine::Ref<engine::AudioSource> _bgmSource;
  engine::Ref<engine::AudioSource> _voiceSource;
  std::string _currentBgmPath;
  engine::RoutineHandle _fade;
};

}  // namespace StoryPlayerModule
