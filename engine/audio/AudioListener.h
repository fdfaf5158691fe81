#pragma once
// The ears of the game: a component for the camera, and the global pause and
// volume every source obeys.
//
//   engine::AudioListener::SetPause(true);  // all sources hold but ignoreListenerPause ones
//   engine::AudioListener::SetVolume(0.5f);
//   for (auto& p : engine::AudioListener::plays()) ...  // what was played, for tests
//
// The pause is the same switch as engine::Application::SetAudioPaused: each
// sets the other, through the audio pause handler this installs.
#include <deque>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class AudioSource;

// One Play or PlayOneShot, in the order they happened.
struct AudioPlay {
  std::string clip;    // clip name
  std::string source;  // name of the source's object
  Ref<AudioSource> sourceRef;
  double time = 0;  // real time of the play
  bool oneShot = false;
  float volume = 1;  // effective volume at the play
};
using AudioPlays = std::deque<AudioPlay>;

class AudioListener : public Behaviour<AudioListener> {
 public:
  static bool pause();
  static void SetPause(bool paused);
  static float volume();
  static void SetVolume(float volume);  // clamped to 0..1

  // The current engine's record of plays.
  static const AudioPlays& plays();
  static void ClearPlays();

  // Installs the Application pause handler (again, e.g. after Application::Reset).
  static void Install();
};

}  // namespace engine
