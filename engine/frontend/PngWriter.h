#pragma once
// Writes 8-bit RGBA pixels (rows top first) to a PNG file, for screenshots.
//
//   engine::TextureData shot = frontEnd.ReadPixels();
//   if (!engine::PngWriter::Write("shot.png", shot.width, shot.height, shot.rgba)) return 1;
//   // read back with engine::TextureData::Decode
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class PngWriter {
 public:
  // False (logged) for a size that does not match the pixels or a file that cannot be written.
  static bool Write(const std::string& path, int width, int height,
                    const std::vector<std::uint8_t>& rgba);
};

}  // namespace engine
