#pragma once
// The seam between the audio model and a real output: once per frame, after
// the sources advanced, the output hears every voice that should sound now.
// A window installs the SDL2_mixer output; headless runs install none and
// stay silent (the play record is kept either way).
//
//   struct Speaker : engine::AudioOutput { void Sync(std::span<const engine::AudioVoice> v) override; };
//   Speaker speaker;  engine::AudioOutput::Install(&speaker);  ...  engine::AudioOutput::Install(nullptr);
#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace engine {

// One sound that plays: a source's main clip or one of its one-shots.
struct AudioVoice {
  std::uint64_t id = 0;  // the same for as long as this play goes on
  std::string clip;      // the clip's name, for logs
  std::string file;      // its sound file (WAV or Ogg Vorbis); empty: see encoded
  std::shared_ptr<const std::string> encoded;  // the file's bytes when there is no file; null: silence
  double time = 0;       // seconds into the clip
  float volume = 1;      // as heard: mute, source volume, one-shot scale, listener
  bool loop = false;
  bool paused = false;   // held by its source or by the listener's pause
};

class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  // Every voice that plays this frame; voices not listed any more have ended.
  virtual void Sync(std::span<const AudioVoice> voices) = 0;

  static void Install(AudioOutput* output);
  static AudioOutput* installed();
};

}  // namespace engine
