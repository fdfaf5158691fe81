#pragma once
// 16-bit PCM WAV files, for sounds made here (tones, test clips).
//
//   std::vector<float> samples(44100, 0.0f);          // one second of silence
//   engine::WavFile::Write("beep.wav", samples, 44100);  // false, logged, on a write error
#include <filesystem>
#include <span>

namespace engine {

class WavFile {
 public:
  // Mono samples in -1..1 (clipped), written atomically enough for build
  // steps: a temporary file renamed into place.
  static bool Write(const std::filesystem::path& file, std::span<const float> samples,
                    int frequency);
};

}  // namespace engine
