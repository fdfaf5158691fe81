/*
 * Shrinks RGBA pictures by repeated halving, as often as the process-wide limit says.
 * ApplyMipmapLimit first copies the caller's pixels, then replaces that copy with HalfSize's
 * result once per level, so the source buffer is never written to.
 */
#include "engine/render/QualitySettings.h"

#include <algorithm>

namespace engine {

TextureData QualitySettings::HalfSize(const TextureData& image) {
  TextureData half;
  half.width = std::max(1, image.width / 2);
  half.height = std::max(1, image.height / 2);
  half.rgba.resize(static_cast<std::size_t>(half.width) * half.height * 4);
  for (int y = 0; y < half.height; ++y) {
    // The clamp matters for a side of one pixel: at height 1 both y0 and y1 are 0, so the row
    // counts twice instead of being read past its end.
    const int y0 = std::min(2 * y, image.height - 1), y1 = std::min(2 * y + 1, image.height - 1);
    for (int x = 0; x < half.width; ++x) {
      const int x0 = std::min(2 * x, image.width - 1), x1 = std::min(2 * x + 1, image.width - 1);
      for (int c = 0; c < 4; ++c) {
        auto at = [&](int px, int py) {
          return static_cast<int>(
              image.rgba[(static_cast<std::size_t>(py) * image.width + px) * 4 + c]);
        };
        const int sum = at(x0, y0) + at(x1, y0) + at(x0, y1) + at(x1, y1);
        // Adding 2 rounds to nearest: a sum of 302 gives 76, not 75.
        half.rgba[(static_cast<std::size_t>(y) * half.width + x) * 4 + c] =
            static_cast<std::uint8_t>((sum + 2) / 4);
      }
    }
  }
  return half;
}

TextureData QualitySettings::ApplyMipmapLimit(int width, int height, const std::uint8_t* rgba) {
  TextureData image{
      width, height,
      std::vector<std::uint8_t>(rgba, rgba + static_cast<std::size_t>(width) * height * 4)};
  for (int level = 0; level < mipmapLimit_ && (image.width > 1 || image.height > 1); ++level)
    image = HalfSize(image);
  return image;
}

}  // namespace engine
