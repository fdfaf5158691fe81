// Sound clips, built in or downloaded, decoded by the mixer (on SDL's
// dummy driver) after the header check.
#include <SDL_mixer.h>

#include <cstdlib>

#include "engine/audio/WavHeader.h"
#include "engine/frontend/SdlAudioOutput.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  static engine::SdlAudioOutput speakers;
  if (!speakers.Open()) std::abort();  // nothing would be decoded
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Quiet();
  const std::string_view bytes = fuzz::Text(data, size);
  (void)engine::WavHeader::Check(bytes);
  if (Mix_Chunk* chunk = engine::SdlAudioOutput::Decode(bytes, "fuzz")) Mix_FreeChunk(chunk);
  return 0;
}
