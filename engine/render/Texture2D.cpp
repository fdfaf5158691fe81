/*
 * Makes textures from RGBA bytes in memory or from a descriptor, which gives a size and a picture
 * file's name but no pixels. Both ways go through the constructor, so the size is settled before
 * SetPixels32 measures a buffer against it. A refused buffer leaves the earlier pixels in place.
 */
#include "engine/render/Texture2D.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/util/ResourceDescriptors.h"

namespace engine {

Texture2D::Texture2D(int width, int height, std::string name_)
    : name(std::move(name_)), width_(width), height_(height) {
  if (width_ < 1 || height_ < 1) {
    Log::Error("[Texture2D] Bad size " + std::to_string(width) + "x" + std::to_string(height) +
               " for \"" + name + "\"; using 1x1");
    width_ = std::max(width_, 1);
    height_ = std::max(height_, 1);
  }
}

std::shared_ptr<Texture2D> Texture2D::Create(int width, int height, std::vector<std::uint8_t> rgba,
                                             std::string name) {
  auto tex = std::make_shared<Texture2D>(width, height, std::move(name));
  // No bytes means a texture without pixels, not an error. A buffer of the wrong size still gives
  // a texture, not null.
  if (!rgba.empty()) tex->SetPixels32(std::move(rgba));
  return tex;
}

std::shared_ptr<Texture2D> Texture2D::Load(std::string_view path) {
  auto info = ResourceDescriptors::LoadTexture(path);
  if (!info) {
    Log::Error("[Texture2D] Missing texture " + std::string(path));
    return nullptr;
  }
  auto tex = std::make_shared<Texture2D>(info->width, info->height, std::string(path));
  tex->image = info->image;
  return tex;
}

bool Texture2D::SetPixels32(std::vector<std::uint8_t> rgba) {
  // The cast comes first so the product is not worked in int: 30000 * 30000 * 4 is 3.6 billion,
  // past a 32-bit int.
  std::size_t expected = static_cast<std::size_t>(width_) * height_ * 4;
  if (rgba.size() != expected) {
    Log::Error("[Texture2D] \"" + name + "\": " + std::to_string(rgba.size()) +
               " bytes of pixels, expected " + std::to_string(expected));
    return false;
  }
  pixels_ = std::move(rgba);
  return true;
}

}  // namespace engine
