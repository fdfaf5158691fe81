#pragma once
// The chunk lengths a RIFF/WAVE file declares, checked against its size
// before a decoder trusts them: a 44-byte header that claims 4 GB of samples
// is refused here instead of asking for the 4 GB.
//
//   std::string why;
//   if (!engine::WavHeader::Check(bytes, &why)) Log::Error("clip refused: " + why);
#include <string>
#include <string_view>

namespace engine {

class WavHeader {
 public:
  // "RIFF" then "WAVE" at 8, or "WAVE" at 0 (no RIFF header).
  static bool IsWav(std::string_view bytes);
  // True for bytes that are no WAV (other decoders judge those) and for a
  // WAV with a "data" chunk whose chunks all lie inside the file (a tail
  // shorter than a chunk header is let be). Otherwise false and the reason
  // in `error`.
  static bool Check(std::string_view bytes, std::string* error = nullptr);
};

}  // namespace engine
