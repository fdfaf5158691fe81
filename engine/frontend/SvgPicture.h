#pragma once
// Rasterises a flat SVG drawing (the game's authored pictures) to RGBA
// through SDL2_image, at the size the drawing declares.
//
//   if (engine::SvgPicture::IsSvg(bytes)) picture = engine::SvgPicture::Decode(bytes, &why);
//   if (picture) Upload(picture->width, picture->height, picture->rgba.data());
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/render/TextureData.h"

namespace engine {

class SvgPicture {
 public:
  // An "<svg" element within the first kilobyte.
  static bool IsSvg(std::span<const std::uint8_t> bytes);
  static std::optional<TextureData> Decode(std::span<const std::uint8_t> bytes,
                                           std::string* error = nullptr);
};

}  // namespace engine
