#include "engine/render/TextureData.h"

#include <cstring>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STBI_MAX_DIMENSIONS engine::TextureData::MaxDimension
#include <stb/stb_image.h>

namespace engine {
namespace {

bool StartsWith(std::span<const std::uint8_t> bytes, std::initializer_list<std::uint8_t> magic) {
  return bytes.size() >= magic.size() &&
         std::memcmp(bytes.data(), magic.begin(), magic.size()) == 0;
}

void SetError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

}  // namespace

std::optional<TextureData> TextureData::Decode(std::span<const std::uint8_t> bytes,
                                               std::string* error) {
  // Checked up front so the reason names the format instead of stb's guesswork.
  bool png = StartsWith(bytes, {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'});
  bool jpeg = StartsWith(bytes, {0xFF, 0xD8, 0xFF});
  if (!png && !jpeg) {
    SetError(error, "not a PNG or JPEG image");
    return std::nullopt;
  }
  if (bytes.size() > static_cast<std::size_t>(INT32_MAX)) {
    SetError(error, "image too large");
    return std::nullopt;
  }
  int width = 0, height = 0, channels = 0;
  stbi_uc* pixels = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width,
                                          &height, &channels, 4);
  if (!pixels) {
    SetError(error, std::string(png ? "PNG" : "JPEG") + " decode failed: " + stbi_failure_reason());
    return std::nullopt;
  }
  TextureData texture;
  texture.width = width;
  texture.height = height;
  texture.rgba.assign(pixels, pixels + static_cast<std::size_t>(width) * height * 4);
  stbi_image_free(pixels);
  return texture;
}

}  // namespace engine
