/*
 * Finds a sprite's world box by choosing its size from the draw mode, mirroring the pivot for
 * flips, and leaving the placement to WorldBounds.
 */
#include "engine/render/SpriteRenderer.h"

namespace engine {

Bounds SpriteRenderer::bounds() const {
  if (!sprite) return {transform()->position(), Vector3::zero()};
  Vector2 s = drawMode == SpriteDrawMode::Simple ? sprite->size() : size;
  // Works on a copy, since the sprite is a shared asset that flipping must not change.
  Vector2 pivot = sprite->pivot;
  // Flipping mirrors the picture about the pivot.
  if (flipX) pivot.x = 1 - pivot.x;
  if (flipY) pivot.y = 1 - pivot.y;
  Vector3 lo{-pivot.x * s.x, -pivot.y * s.y, 0};
  return WorldBounds(*transform(), Bounds::FromMinMax(lo, lo + Vector3(s)));
}

}  // namespace engine
