// Downloaded pictures.
#include "engine/render/TextureData.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Quiet();
  // Neither this text nor the result is checked; decoding just has to return normally.
  std::string why;
  (void)engine::TextureData::Decode(std::span<const std::uint8_t>(data, size), &why);
  return 0;
}
