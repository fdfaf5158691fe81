/*
 * Builds checkerboard pixels and encodes RGBA buffers to PNG or JPEG in memory, collecting the
 * encoder's output in a string.
 */
#include "tests/support/TestImages.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

namespace engine::testing {
namespace {

// The encoder may deliver its output in several pieces, so each is added to the end.
void Append(void* context, void* data, int size) {
  static_cast<std::string*>(context)->append(static_cast<const char*>(data), size);
}

}  // namespace

std::vector<std::uint8_t> TestImages::Checker(int width, int height) {
  std::vector<std::uint8_t> rgba;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // (0,0) is red, (1,0) and (0,1) blue, (1,1) red again.
      bool red = (x + y) % 2 == 0;
      rgba.insert(rgba.end(), {std::uint8_t(red ? 255 : 0), 0, std::uint8_t(red ? 0 : 255),
                               std::uint8_t(red ? 255 : 128)});
    }
  return rgba;
}

std::string TestImages::Png(int width, int height, const std::vector<std::uint8_t>& rgba) {
  std::string out;
  // Rows are packed without padding: a width of 4 gives a stride of 16 bytes.
  stbi_write_png_to_func(&Append, &out, width, height, 4, rgba.data(), width * 4);
  return out;
}

std::string TestImages::Jpeg(int width, int height, const std::vector<std::uint8_t>& rgba) {
  std::string out;
  // JPEG has no alpha, so the fourth channel is ignored; 95 is the quality out of 100.
  stbi_write_jpg_to_func(&Append, &out, width, height, 4, rgba.data(), 95);
  return out;
}

}  // namespace engine::testing
