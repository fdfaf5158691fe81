#pragma once
// Draws many pictures of a tile grid from one component: each cell is drawn
// as a sprite renderer at the cell's place would draw it (simple mode, no
// flip), in this renderer's sorting layer and order, and sorts among the
// frame's other drawings on its own. Cell places are in the object's space.
//
//   auto* cells = chunk->AddComponent<engine::TileLayerRenderer>();
//   int ground = cells->AddBrush(engine::Sprite::Load("Tiles/ground"), engine::Color::white());
//   cells->AddCell({3, 0}, ground);
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

class TileLayerRenderer : public Behaviour<TileLayerRenderer, Renderer> {
 public:
  struct Brush {
    std::shared_ptr<Sprite> sprite;  // null: the cell draws nothing
    Color color = Color::white();
  };
  struct Cell {
    Vector2 at;  // where the sprite's pivot sits
    int brush = 0;
  };

  int AddBrush(std::shared_ptr<Sprite> sprite, Color color);
  void AddCell(Vector2 at, int brush) { cells_.push_back({at, brush}); }
  void Reserve(std::size_t cells) { cells_.reserve(cells); }

  const std::vector<Cell>& cells() const { return cells_; }
  const Brush& brush(int i) const { return brushes_[i]; }
  // A cell's picture around its place, in the object's space.
  Rect CellBox(const Cell& cell) const;
  // The middle of a cell's picture in the world.
  Vector3 CellCenter(const Cell& cell) const;

  // Every cell's picture; no cells: an empty box at the object's position.
  Bounds bounds() const override;

 private:
  std::vector<Brush> brushes_;
  std::vector<Cell> cells_;
};

}  // namespace engine
