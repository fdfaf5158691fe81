#pragma once
// A sound by name and length. Headless, nothing is decoded: the length is
// what playback advances against.
//
//   auto pop = engine::AudioClip::Load("sfx/pop");   // null, and an error logged, when missing
//   auto beep = engine::AudioClip::Create("beep", 0.25);
//   source->PlayOneShot(pop);
#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/ResourceTypes.h"

namespace engine {

class AudioClip {
 public:
  // From the clip descriptor; a missing or broken one is logged and gives null.
  static std::shared_ptr<AudioClip> Load(std::string_view path);
  static std::shared_ptr<AudioClip> FromInfo(const AudioClipInfo& info);
  // A clip whose sound file's bytes are in memory (a catalogue asset).
  static std::shared_ptr<AudioClip> FromEncoded(const AudioClipInfo& info, std::string encoded);
  static std::shared_ptr<AudioClip> Create(std::string name, double length, int channels = 1,
                                           int frequency = 44100);

  long samples() const { return static_cast<long>(length * frequency); }

  std::string name;
  double length = 0;  // seconds
  int channels = 1;
  int frequency = 44100;
  std::string file;  // the sound file, resolved in the content folder; empty: silence
  // The sound file's bytes when the clip came without a file; null: none.
  std::shared_ptr<const std::string> encoded;
};

}  // namespace engine
