#pragma once
// Plays clips: one main clip (Play, Stop, Pause, loop) and any number of
// overlapping one-shots. Headless playback only keeps positions.
//
//   auto* src = bank->AddComponent<engine::AudioSource>();
//   src->clip = engine::AudioClip::Load("music/menu");  src->loop = true;  src->Play();
//   src->PlayOneShot(engine::AudioClip::Load("sfx/pop"), 0.8f);
//
// Sources advance by real time times pitch (sound ignores the time scale),
// stepped by AudioSystem in the input phase at the start of each frame. They
// hold while paused, and while the AudioListener is paused unless
// ignoreListenerPause. A non-looping clip stops (and rewinds) once its length
// has passed; a looping one wraps. Disabling the source stops it; with
// playOnAwake it plays when it starts and each time it is enabled again.
// A pitch below 0 holds the position.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource : public Behaviour<AudioSource> {
 public:
  AudioSource() = default;
  AudioSource(const AudioSource& other);  // settings only; a copy is silent

  // Plays `clip` from the start (restarting it when it plays).
  void Play();
  // Plays `clip` on top of whatever plays, at volume * volumeScale.
  void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1);
  void Stop();  // the main clip and every one-shot
  void Pause();
  void UnPause();
  // A temporary object at `position` that plays `clip` once and is destroyed when it ends.
  static void PlayClipAtPoint(std::shared_ptr<AudioClip> clip, Vector3 position, float volume = 1);

  // True while the main clip or a one-shot plays (held by the listener or not), false
  // while paused.
  bool isPlaying() const { return (playing_ || !oneShots_.empty()) && !paused_; }
  bool isPaused() const { return paused_; }
  double time() const { return time_; }
  void SetTime(double seconds);
  int oneShotCount() const { return static_cast<int>(oneShots_.size()); }
  // Volume heard: 0 when muted, else volume times the listener's volume.
  float effectiveVolume() const;

  // One step of playback by `realSeconds`; AudioSystem calls it every frame.
  void Advance(double realSeconds);
  // What plays now, for a real output.
  void CollectVoices(std::vector<AudioVoice>& out) const;

  std::shared_ptr<AudioClip> clip;
  float volume = 1;
  float pitch = 1;
  bool loop = false;
  bool mute = false;
  bool playOnAwake = true;
  bool ignoreListenerPause = false;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct OneShot {
    std::shared_ptr<AudioClip> clip;
    double time;
    float volumeScale;
    std::uint64_t voice;
  };
  static std::uint64_t NextVoice();
  bool HeldByListener() const;
  bool Playable(const char* what) const;

  bool playing_ = false;
  bool paused_ = false;
  double time_ = 0;
  std::uint64_t voice_ = 0;  // of the main clip, new with each Play
  std::vector<OneShot> oneShots_;
  bool started_ = false;
  bool destroyWhenDone_ = false;
};

}  // namespace engine
