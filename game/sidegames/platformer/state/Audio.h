#pragma once
// The knight game's music and sound effects. Music follows the stored
// "music" switch (0 or missing: on) with a track picked at random, looping.
//
//   Audio::Instance()->PlayEffect(0);  // a coin
//   Audio::Instance()->SetAudio(0);    // music off, stored
#include <initializer_list>
#include <memory>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace game::sidegames::platformer::state {

class Audio : public engine::Behaviour<Audio> {
 public:
  // The scene's instance; not kept across scene loads.
  static Audio* Instance();
  // Makes the scene's "Audio" object: the music (one of `tracks` under
  // "sounds/KnightMusic_") and the sound effects.
  static Audio* Build(std::initializer_list<const char*> tracks);

  engine::Ref<engine::AudioSource> musicSource, soundSource;
  std::vector<std::shared_ptr<engine::AudioClip>> musicbg;
  std::vector<std::shared_ptr<engine::AudioClip>> audioEffect;

  void AudioSystem();
  // 1 on, 0 off (each only when it changes the switch); else AudioSystem only.
  void SetAudio(int index);
  void PlayEffect(int index);
  // The scene's instance plays effect `index`; no instance, no sound.
  static void Effect(int index) {
    if (Audio* audio = Instance()) audio->PlayEffect(index);
  }

  void Awake() override;
  void OnDestroy() override;

 private:
  inline static engine::Ref<Audio> instance_;
};

}  // namespace game::sidegames::platformer::state
