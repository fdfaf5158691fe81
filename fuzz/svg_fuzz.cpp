// SVG drawings, built in or downloaded: the declared size, then the picture.
#include "engine/frontend/SvgPicture.h"
#include "engine/frontend/SvgSize.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Quiet();
  std::span<const std::uint8_t> bytes(data, size);
  std::string why;
  (void)engine::SvgSize::Read(bytes, &why);
  (void)engine::SvgPicture::Decode(bytes, &why);
  return 0;
}
