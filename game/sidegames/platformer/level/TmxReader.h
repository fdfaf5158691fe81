#pragma once
// Reads a level in the tile-map editor's TMX format: the "map" element's
// size, every CSV "data" layer and every tile or typed "object", in document order,
// handing each tile to `place` in world units (one cell per unit, y up).
// The first fault ends the walk with its place in `error`; tiles handed
// over before it stay. A map that would cost more than the limits below is
// refused whole before any tile is handed over.
//
//   TmxReader reader(165, [&](const TmxTile& t, std::string& why) { return Put(t, why); });
//   if (!reader.Read(text)) Log::Error(reader.error());
//
// A grid row is as wide as its fields; row k of a layer lands at y = height - k
// (a row past the height below 0), with height 0 before the "map" element.
// An object before the "map" element has no tile size to convert its
// pixels with: it stands at its x and y as written.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace pugi {
class xml_node;
}

namespace game::sidegames::platformer::level {

struct TmxTile {
  float x = 0, y = 0;
  int gid = 0;
  bool cell = false;  // a grid layer's cell, not an object
  int layer = 0;      // the grid layer of a cell, from 1 in document order
  std::string name;   // empty: keep the template's name
  // An object of the map's own kinds (its "type"): a template by that name,
  // standing on its point; gid is 0 then.
  std::string type;
};

class TmxReader {
 public:
  // Outside content is refused before it costs much.
  static constexpr std::size_t kMaxBytes = 4u << 20;
  static constexpr int kMaxSide = 4096;
  static constexpr long kMaxCells = 1L << 20;  // the map's width x height, and grid fields read
  // Placing is what costs (an object, and a body where the template has a
  // collider, per tile): the largest built-in level has some 1,200 tiles.
  static constexpr long kMaxTiles = 1L << 14;  // over all layers and objects
  static constexpr long kMaxObjects = 1L << 12;  // "object" elements

  using Place = std::function<bool(const TmxTile& tile, std::string& why)>;
  TmxReader(int gidCount, Place place) : gidCount_(gidCount), place_(std::move(place)) {}

  bool Read(std::string_view text);
  const std::string& error() const { return error_; }
  int width() const { return width_; }
  int height() const { return height_; }
  long placed() const { return placed_; }

 private:
  // A tile read, not yet handed over: where it came from is made into words
  // only for an error. Objects keep their texts aside, so a grid cell costs
  // no allocation.
  struct Pending {
    float x = 0, y = 0;
    int gid = 0;
    int object = 0;  // 1-based index into objectTexts_, or 0 for a grid cell
    int layer = 0, row = 0, column = 0;
  };
  struct ObjectTexts {
    std::string name, type;
    std::ptrdiff_t offset = 0;
  };

  bool Visit(const pugi::xml_node& node);
  bool ReadMap(const pugi::xml_node& map);
  bool ReadLayer(const pugi::xml_node& data);
  bool ReadObject(const pugi::xml_node& object);
  bool Take(const Pending& tile);
  bool PlaceAll();
  bool Fail(const std::string& where, const std::string& what);
  std::string Where(const Pending& from) const;

  int gidCount_;
  Place place_;
  std::string error_;
  int width_ = 0, height_ = 0;
  int tileWidth_ = 0, tileHeight_ = 0;
  int layers_ = 0, objects_ = 0;
  long cells_ = 0;
  long placed_ = 0;
  std::vector<Pending> pending_;  // read, not yet handed over
  std::vector<ObjectTexts> objectTexts_;
  bool overLimit_ = false;
};

}  // namespace game::sidegames::platformer::level
