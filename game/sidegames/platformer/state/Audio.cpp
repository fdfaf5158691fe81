/*
 * Plays one looping music track and one-shot effects through two separate sources, so an effect
 * doesn't replace the music's clip. The stored "music" value decides whether the track runs:
 * SetAudio changes it and AudioSystem applies it.
 */
#include "game/sidegames/platformer/state/Audio.h"

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/EngineFind.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/storage/PlayerPrefs.h"

namespace game::sidegames::platformer::state {

using engine::PlayerPrefs;

Audio* Audio::Instance() {
  // Searches only when no live instance is cached.
  if (!instance_) instance_ = engine::FindObjectOfType<Audio>(false);
  return instance_.Get();
}

Audio* Audio::Build(std::initializer_list<const char*> tracks) {
  engine::GameObject* sound = engine::GameObject::Create("Audio");
  auto* audio = sound->AddComponent<Audio>();
  audio->musicSource = sound->AddComponent<engine::AudioSource>();
  audio->soundSource = sound->AddComponent<engine::AudioSource>();
  for (const char* track : tracks)
    audio->musicbg.push_back(engine::AudioClip::Load(std::string("sounds/KnightMusic_") + track));
  // coin, jump, explosion, throw, hit, attack, coin box and thunder
  for (const char* clip : {"CollectCoin", "Jump1", "TNTBarrelExplode", "Glide", "SpikesHit",
                           "SmashBaboon", "UnlockChest"})
    audio->audioEffect.push_back(engine::AudioClip::Load(std::string("sounds/") + clip));
  // Called again because Awake can run inside AddComponent, when musicSource is still unset and
  // AudioSystem returns early.
  audio->AudioSystem();
  return audio;
}

void Audio::Awake() {
  instance_ = this;
  AudioSystem();
}

void Audio::OnDestroy() {
  if (instance_.Get() == this) instance_ = nullptr;
}

void Audio::AudioSystem() {
  engine::AudioSource* music = musicSource.Get();
  if (!music) return;
  // Any value but 0 means off, so a missing entry leaves the music on.
  if (PlayerPrefs::GetInt("music") != 0) {
    music->Stop();
    music->SetEnabled(false);
    return;
  }
  music->SetEnabled(true);
  music->volume = 1;
  music->loop = true;
  // Each call picks afresh, so switching the music on again may change the track.
  if (!musicbg.empty()) music->clip = musicbg[engine::Random::Range(0, int(musicbg.size()))];
  music->Play();
}

// Only 0 to 1 and 1 to 0 are written. A request that changes nothing returns early, which keeps a
// playing track from restarting; a stored 2 also stays as it is.
void Audio::SetAudio(int index) {
  int stored = PlayerPrefs::GetInt("music");
  if (index == 1 && stored == 1) {
    PlayerPrefs::SetInt("music", 0);
    PlayerPrefs::Save();
  } else if (index == 0 && stored == 0) {
    PlayerPrefs::SetInt("music", 1);
    PlayerPrefs::Save();
  } else if (index == 0 || index == 1) {
    return;
  }
  AudioSystem();
}

void Audio::PlayEffect(int index) {
  engine::AudioSource* sound = soundSource.Get();
  // A clip that failed to load leaves an empty slot, which is skipped like an index out of range.
  if (!sound || index < 0 || index >= int(audioEffect.size()) || !audioEffect[index]) return;
  sound->PlayOneShot(audioEffect[index]);
}

}  // namespace game::sidegames::platformer::state
