#pragma once
// Pixels of a downloaded PNG or JPEG, decoded to 8-bit RGBA rows, top row first.
//
//   std::string why;
//   if (auto tex = engine::TextureData::Decode(bytes, &why)) Upload(tex->width, tex->height,
//   tex->rgba); else engine::Log::Error("[Gallery] " + why);
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

struct TextureData {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4 bytes

  // Accepts PNG and JPEG only; anything else, or a damaged image, gives nullopt
  // and a reason in `error`. The size in the header is checked against the
  // limits before any pixel is decoded.
  static std::optional<TextureData> Decode(std::span<const std::uint8_t> bytes,
                                           std::string* error = nullptr);

  // Larger images are refused rather than decoded: a bad server must not be
  // able to make the game allocate gigabytes.
  static constexpr int MaxDimension = 8192;
  static constexpr std::size_t MaxBytes = std::size_t{32} << 20;
};

}  // namespace engine
