#pragma once
// Process-wide picture quality: the texture mipmap limit drops every picture
// that many levels (each half the size of the one above) when it is uploaded.
//
//   engine::QualitySettings::SetGlobalTextureMipmapLimit(1);   // half resolution
//   engine::TextureData small = engine::QualitySettings::ApplyMipmapLimit(w, h, rgba);
#include <cstdint>

#include "engine/render/TextureData.h"

namespace engine {

class QualitySettings {
 public:
  static int globalTextureMipmapLimit() { return mipmapLimit_; }
  // Negative values are taken as 0.
  static void SetGlobalTextureMipmapLimit(int levels) { mipmapLimit_ = levels < 0 ? 0 : levels; }

  // The pixels at the level the limit asks for: each level averages 2x2 blocks
  // (an odd edge keeps its last row or column); never below 1x1.
  static TextureData ApplyMipmapLimit(int width, int height, const std::uint8_t* rgba);

 private:
  static TextureData HalfSize(const TextureData& image);

  inline static int mipmapLimit_ = 0;
};

}  // namespace engine
