/*
 * Keeps a layer as a few brushes and many cells that name a brush by index, and works out boxes
 * from the two. A cell's index must be one that AddBrush returned before its box, centre or the
 * bounds are asked for.
 */
#include "engine/render/TileLayerRenderer.h"

namespace engine {

int TileLayerRenderer::AddBrush(std::shared_ptr<Sprite> sprite, Color color) {
  if (brushes_.empty()) brushes_.reserve(4);  // a tile layer's chunk draws a few pictures
  brushes_.push_back({std::move(sprite), color});
  return int(brushes_.size()) - 1;
}

Rect TileLayerRenderer::CellBox(const Cell& cell) const {
  const Sprite* sprite = brushes_[cell.brush].sprite.get();
  if (!sprite) return {cell.at.x, cell.at.y, 0, 0};
  const Vector2 s = sprite->size();
  // A 2x2 sprite with pivot {0.5, 0.5} at {3, 0} gets a box from {2, -1} to {4, 1}.
  return {cell.at.x - sprite->pivot.x * s.x, cell.at.y - sprite->pivot.y * s.y, s.x, s.y};
}

Vector3 TileLayerRenderer::CellCenter(const Cell& cell) const {
  // The world box of a placed box is centred where its own middle goes.
  const Rect box = CellBox(cell);
  return transform()->TransformPoint({box.x + box.width / 2, box.y + box.height / 2, 0});
}

Bounds TileLayerRenderer::bounds() const {
  if (cells_.empty()) return {transform()->position(), Vector3::zero()};
  // Starting from a real cell keeps the object's origin out of the bounds when no cell is near it.
  Rect first = CellBox(cells_.front());
  Bounds local = Bounds::FromMinMax({first.x, first.y, 0}, {first.xMax(), first.yMax(), 0});
  for (const Cell& c : cells_) {
    const Rect box = CellBox(c);
    local.Encapsulate(Vector3{box.x, box.y, 0});
    local.Encapsulate(Vector3{box.xMax(), box.yMax(), 0});
  }
  return WorldBounds(*transform(), local);
}

}  // namespace engine
