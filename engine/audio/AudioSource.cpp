/*
 * Plays one main clip and any number of overlapping one-shots, as a model of time rather than
 * sound. Play and PlayOneShot start a play, give it a voice id and record it with AudioSystem;
 * Advance moves the positions on and drops what has ended; CollectVoices reports what is left for
 * the output. Pausing holds the main clip and the one-shots together.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

// Copies the settings only: a copy starts silent, with no position, one-shots or voice of its own,
// and does not inherit destroyWhenDone_.
AudioSource::AudioSource(const AudioSource& other)
    : Behaviour(other),
      clip(other.clip),
      volume(other.volume),
      pitch(other.pitch),
      loop(other.loop),
      mute(other.mute),
      playOnAwake(other.playOnAwake),
      ignoreListenerPause(other.ignoreListenerPause) {}

bool AudioSource::Playable(const char* what) const {
  if (isActiveAndEnabled()) return true;
  Log::Warning(std::string("[AudioSource] ") + what + " on " + name() +
               ": Can not play a disabled audio source");
  return false;
}

void AudioSource::Play() {
  if (!clip || !Playable("Play")) return;
  playing_ = true;
  paused_ = false;
  // Playing again restarts the clip under a new voice id, so the output can tell it from the old
  // play. One-shots go on, and any that were paused resume.
  time_ = 0;
  voice_ = NextVoice();
  Engine::Current().Service<AudioSystem>().Record(
      {clip->name, name(), Ref<AudioSource>(this), Time::unscaledTime(), false, effectiveVolume()});
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> shot, float volumeScale) {
  if (!shot) {
    Log::Error("[AudioSource] PlayOneShot was called with a null AudioClip on " + name());
    return;
  }
  if (!Playable("PlayOneShot")) return;
  oneShots_.push_back({shot, 0, volumeScale, NextVoice()});
  Engine::Current().Service<AudioSystem>().Record({shot->name, name(), Ref<AudioSource>(this),
                                                   Time::unscaledTime(), true,
                                                   effectiveVolume() * volumeScale});
}

void AudioSource::Stop() {
  playing_ = false;
  paused_ = false;
  time_ = 0;
  oneShots_.clear();
}

void AudioSource::Pause() {
  // With nothing playing, Pause has no effect, so a later one-shot is not held by it.
  if (playing_ || !oneShots_.empty()) paused_ = true;
}

void AudioSource::UnPause() { paused_ = false; }

void AudioSource::SetTime(double seconds) {
  // Without a clip the range is empty and the position is 0.
  time_ = std::clamp(seconds, 0.0, clip ? clip->length : 0.0);
}

float AudioSource::effectiveVolume() const {
  return mute ? 0.0f : std::clamp(volume, 0.0f, 1.0f) * AudioListener::volume();
}

void AudioSource::PlayClipAtPoint(std::shared_ptr<AudioClip> shot, Vector3 position, float volume) {
  if (!shot) {
    Log::Error("[AudioSource] PlayClipAtPoint was called with a null AudioClip");
    return;
  }
  GameObject* obj = GameObject::Create("One shot audio");
  obj->transform()->SetPosition(position);
  auto* src = obj->AddComponent<AudioSource>();
  // Start would otherwise play the clip a second time after the explicit Play below.
  src->playOnAwake = false;
  src->clip = std::move(shot);
  src->volume = volume;
  src->destroyWhenDone_ = true;
  src->Play();
}

std::uint64_t AudioSource::NextVoice() {
  // Shared by all sources, so no two plays have the same id; the first is 1.
  static std::uint64_t last = 0;
  return ++last;
}

bool AudioSource::HeldByListener() const { return AudioListener::pause() && !ignoreListenerPause; }

void AudioSource::CollectVoices(std::vector<AudioVoice>& out) const {
  // Held voices are still listed, marked as paused, because a voice that is missing from the list
  // counts as ended.
  const bool held = paused_ || HeldByListener();
  const float heard = effectiveVolume();
  if (playing_ && clip)
    out.push_back({voice_, clip->name, clip->file, clip->encoded, time_, heard, loop, held});
  for (const OneShot& s : oneShots_)
    out.push_back({s.voice, s.clip->name, s.clip->file, s.clip->encoded, s.time,
                   std::clamp(heard * s.volumeScale, 0.0f, 1.0f), false, held});
}

void AudioSource::Advance(double realSeconds) {
  if (paused_ || HeldByListener()) return;
  // Pitch scales time: 0.1 s at pitch 2 moves 0.2 s. A negative pitch stands still.
  const double step = realSeconds * std::max(0.0f, pitch);
  if (playing_) {
    time_ += step;
    const double length = clip ? clip->length : 0;
    // The margin absorbs rounding: ten steps of 0.1 add up to just under 1 and still end a clip of
    // 1 s.
    if (time_ + 1e-9 >= length) {
      if (!loop) {
        playing_ = false;
        time_ = 0;
      } else if (length <= 0) {
        // A looping clip of no length stays at 0, since fmod by zero would give NaN.
        time_ = 0;
      } else {
        // Keeps the overshoot: 2.2 s in a clip of 2 s goes on at 0.2 s.
        time_ = std::fmod(time_, length);
        if (length - time_ < 1e-9) time_ = 0;  // landed on the end: that is the start
      }
    }
  }
  for (auto& s : oneShots_) s.time += step;
  std::erase_if(oneShots_, [](const OneShot& s) { return s.time + 1e-9 >= s.clip->length; });
  // Only objects made by PlayClipAtPoint remove themselves; a held one returned above and stays.
  if (destroyWhenDone_ && !playing_ && oneShots_.empty()) Destroy(gameObject());
}

void AudioSource::Start() {
  started_ = true;
  if (playOnAwake && clip) Play();
}

void AudioSource::OnEnable() {
  Engine::Current().Service<AudioSystem>().Register(this);
  // Plays on a later enable; until Start has run, the first play is left to Start, so it does not
  // happen twice.
  if (started_ && playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace engine
