#pragma once
// A level's plain tiles (a picture, maybe a solid outline, a layer and a tag:
// nothing that answers) written as cells of a few chunk objects instead of
// an object each: one "Tiles" object per 32 x 32 cells, map layer and kind of
// tile (object layer, tag, sorting), drawing its cells with a
// TileLayerRenderer and colliding through one ShapeListCollider2D, where
// touching whole-cell boxes are joined into rectangles and a row's run of
// boxes as wide as their cells (planks) into one (the same solid area, fewer
// shapes; slopes stay as they are). Chunks are made inactive at their first
// cell, so the pictures keep the map's order among the level's other
// objects, and come to life together.
//
//   std::optional<TileLook> look = TileLook::Of(*tileTemplate);  // null: keep it an object
//   TileChunks chunks(level->transform());
//   int kind = chunks.AddLook(*look);  // kept by reference
//   chunks.Add(kind, x, y, mapLayer);
//   chunks.Finish();
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"

namespace engine {
class GameObject;
class ShapeListCollider2D;
class TileLayerRenderer;
class Transform;
}  // namespace engine

namespace game::sidegames::platformer::level {

// What a plain tile template draws and collides with, in the tile's own space.
struct TileLook {
  std::shared_ptr<engine::Sprite> sprite;
  engine::Color color;
  std::string sortingLayerName;
  int sortingOrder = 0;
  int layer = 0;
  std::string tag;
  std::vector<engine::Vector2> outline;  // empty: only drawn
  // A box collider's, when it is one: kept a box, which costs less to build.
  std::optional<engine::Vector2> boxCenter, boxSize;

  // Null when the template is more than that: another part, a trigger, a
  // surface of its own, a turn or a scale, flipped or sliced pictures.
  static std::optional<TileLook> Of(const engine::GameObject& tile);
};

class TileChunks {
 public:
  static constexpr int kSideBits = 5;
  static constexpr int kSide = 1 << kSideBits;  // cells a chunk side: a level's height, mostly

  explicit TileChunks(engine::Transform* parent) : parent_(parent) {}
  TileChunks(const TileChunks&) = delete;
  TileChunks& operator=(const TileChunks&) = delete;

  // `look` must outlive the chunks' making.
  int AddLook(const TileLook& look);
  // A cell of `look` with its bottom-left corner at (x, y).
  void Add(int look, float x, float y, int mapLayer);
  // Every chunk made comes to life and is let go; later cells start new chunks.
  void Finish();

  long cells() const { return cells_; }

 private:
  struct Group {  // what a chunk object carries for all its cells
    int layer, sortingOrder;
    std::string tag, sortingLayerName;
  };
  struct Look {
    const TileLook* look;
    int group;
    bool spansCell;  // a box as wide as the cell, from y0 to y1 in it
    float y0, y1;
  };
  // The cells that hold a box spanning them from y0 to y1: row y, bit x.
  struct Band {
    float y0, y1;
    std::array<std::uint32_t, kSide> rows{};
  };
  struct Key {
    int x, y, mapLayer, group;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const {
      const auto mix = [](std::size_t h, int v) { return (h ^ std::uint32_t(v)) * 0x100000001b3u; };
      return mix(mix(mix(mix(0xcbf29ce484222325u, k.x), k.y), k.mapLayer), k.group);
    }
  };
  struct Chunk {
    Key key;
    engine::GameObject* object;
    engine::Ref<engine::GameObject> alive;  // null once the object is gone
    engine::TileLayerRenderer* cells;
    engine::ShapeListCollider2D* solid;  // null until a solid cell comes
    engine::Vector2 origin;              // its lower-left cell's corner, in the world
    // Per look: its brush in `cells` and its band, -1 before its first cell.
    std::vector<std::pair<int, int>> brushOf;
    std::vector<Band> bands;
  };

  int GroupOf(const TileLook& look);
  Chunk& ChunkAt(const Key& key);
  Chunk& Make(const Key& key);
  static void JoinBands(Chunk& chunk);

  engine::Transform* parent_;
  std::vector<Group> groups_;
  std::vector<Look> looks_;
  std::vector<Chunk> chunks_;  // in the order made; a level makes a few dozen
  // Per kind, the chunk its last cell went to: a row's cells of a kind mostly share one.
  std::vector<int> lastOf_;
  std::unordered_map<Key, int, KeyHash> indexOf_;  // every chunk in chunks_
  long cells_ = 0;
};

}  // namespace game::sidegames::platformer::level
