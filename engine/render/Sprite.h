#pragma once
// A sprite: an area of a texture with its pixels-per-unit, pivot and
// nine-slice border. Sprites are shared assets, held by std::shared_ptr.
//
//   std::shared_ptr<engine::Sprite> s = engine::Sprite::Load("ui/monkey");
//   engine::Vector2 worldSize = s->size();   // rect size in pixels / pixelsPerUnit
//   auto cut = engine::Sprite::Create(texture, {0, 0, 64, 64}, {0.5f, 0}, 100);
#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Rect.h"
#include "engine/render/Bounds.h"
#include "engine/render/Texture2D.h"
#include "engine/util/ResourceDescriptors.h"

namespace engine {

class Sprite {
 public:
  // A missing or broken descriptor is logged and gives a placeholder (100 x
  // 100 pixels at 100 per unit) named after the path, so callers never get null.
  static std::shared_ptr<Sprite> Load(std::string_view path);
  static std::shared_ptr<Sprite> FromInfo(const SpriteInfo& info);
  // `rect` must lie within the texture and `pixelsPerUnit` be positive;
  // otherwise the error is logged and the result is null.
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, Rect rect,
                                        Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100);

  Vector2 size() const;         // world units: rect size / pixelsPerUnit
  Vector2 pivotPixels() const;  // pivot in pixels from the rect's lower-left corner
  // Local box of the sprite around its pivot, in world units, unscaled.
  Bounds bounds() const;

  std::string name;
  std::string textureName;
  // The picture a descriptor names, as a content path (its folder joined on);
  // empty when the sprite has none and a front end draws a stand-in.
  std::string image;
  std::shared_ptr<Texture2D> texture;  // set for run-time sprites
  Rect rect;                           // pixels of the texture
  float pixelsPerUnit = 100;
  Vector2 pivot{0.5f, 0.5f};      // normalised within rect: (0, 0) lower-left, (1, 1) upper-right
  std::array<float, 4> border{};  // nine-slice: left, bottom, right, top in pixels
  bool placeholder = false;       // stands in for a sprite that failed to load
};

}  // namespace engine
