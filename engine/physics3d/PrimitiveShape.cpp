/*
 * Draws the sphere and capsule pictures in memory and builds objects that pair such a picture with
 * a matching collider. Create asks ShapeSprite for the picture, which calls Draw on first use and
 * afterwards shares the same sprite between all objects of that shape.
 */
#include "engine/physics3d/PrimitiveShape.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/physics3d/SphereCollider.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"

namespace engine {
namespace {

constexpr int kPixelsPerUnit = 64;

// Distance test of a pixel centre against a vertical segment of the shape's
// spine; a sphere is the segment of length 0.
std::shared_ptr<Sprite> Draw(int w, int h, const char* name) {
  // Zero fill leaves each pixel outside the shape fully transparent.
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * h * 4, 0);
  const float r = w / 2.0f;
  // The spine's ends: a 64 x 128 capsule has r 32 and a spine from y 32 to 96, while a 64 x 64
  // sphere has both ends at 32.
  const float top = r, bottom = h - r;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const float px = x + 0.5f, py = y + 0.5f;
      const float cy = py < top ? top : (py > bottom ? bottom : py);
      const float d = std::hypot(px - r, py - cy);
      // A darker rim and a white body read as a solid shape in flat drawing.
      const std::uint8_t shade = d > r - 3 ? 170 : 255;
      if (d <= r) {
        std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * w + x) * 4];
        p[0] = p[1] = p[2] = shade;
        p[3] = 255;
      }
    }
  auto texture = Texture2D::Create(w, h, std::move(rgba), name);
  // The pivot is the centre, so the picture lines up with a collider centred on the object.
  return Sprite::Create(texture, {0, 0, float(w), float(h)}, {0.5f, 0.5f}, kPixelsPerUnit);
}

}  // namespace

std::shared_ptr<Sprite> PrimitiveShape::ShapeSprite(PrimitiveType type) {
  // Held for the life of the program and filled on first request.
  static std::shared_ptr<Sprite> sphere, capsule;
  if (type == PrimitiveType::Sphere) {
    if (!sphere) sphere = Draw(kPixelsPerUnit, kPixelsPerUnit, "Sphere");
    return sphere;
  }
  if (!capsule) capsule = Draw(kPixelsPerUnit, 2 * kPixelsPerUnit, "Capsule");
  return capsule;
}

GameObject* PrimitiveShape::Create(PrimitiveType type, Transform* parent) {
  const bool sphere = type == PrimitiveType::Sphere;
  GameObject* obj = GameObject::Create(sphere ? "Sphere" : "Capsule", parent);
  obj->AddComponent<SpriteRenderer>()->sprite = ShapeSprite(type);
  if (sphere) {
    obj->AddComponent<SphereCollider>()->radius = 0.5f;
  } else {
    obj->AddComponent<BoxCollider>()->size = {1, 2, 1};
  }
  return obj;
}

}  // namespace engine
