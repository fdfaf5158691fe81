/*
 * Checks that the pixels fit the stated size, then has stb_image_write, compiled into this file,
 * encode them.
 */
#include "engine/frontend/PngWriter.h"

#include "engine/core/Log.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace engine {

bool PngWriter::Write(const std::string& path, int width, int height,
                      const std::vector<std::uint8_t>& rgba) {
  // The sides are tested first, so no negative one is cast to an unsigned size. A 2x3 picture
  // needs exactly 24 bytes.
  if (width < 1 || height < 1 ||
      rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
    Log::Error("[PngWriter] " + std::to_string(rgba.size()) + " bytes do not make a " +
               std::to_string(width) + "x" + std::to_string(height) + " picture");
    return false;
  }
  if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
    Log::Error("[PngWriter] Cannot write " + path);
    return false;
  }
  return true;
}

}  // namespace engine
