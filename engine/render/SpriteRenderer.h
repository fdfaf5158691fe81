#pragma once
// Draws a sprite in the world, tinted by `color`, in its sorting layer and order.
//
//   auto* r = card->AddComponent<engine::SpriteRenderer>();
//   r->sprite = engine::Sprite::Load("maps/card");  r->sortingOrder = 10;
//   engine::Bounds b = r->bounds();   // follows the transform's position and scale
#include <memory>

#include "engine/render/ColorTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

enum class SpriteDrawMode { Simple, Sliced, Tiled };

class SpriteRenderer : public Behaviour<SpriteRenderer, Renderer>, public ColorTarget {
 public:
  // The sprite's box around its pivot (mirrored by flipX / flipY), or `size`
  // when sliced or tiled, then scaled, rotated and placed by the transform.
  // No sprite: an empty box at the object's position.
  Bounds bounds() const override;

  Color GetColor() const override { return color; }
  void SetColor(Color c) override { color = c; }

  std::shared_ptr<Sprite> sprite;
  Color color = Color::white();
  bool flipX = false;
  bool flipY = false;
  SpriteDrawMode drawMode = SpriteDrawMode::Simple;
  Vector2 size{1, 1};  // world units, used when sliced or tiled
};

}  // namespace engine
