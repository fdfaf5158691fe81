#pragma once
// Reads a level in the tile-map editor's TMX format: the "map" element's
// size, every CSV "data" layer and every tile or typed "object", in document order,
// handing each tile to `place` in world units (one cell per unit, y up).
// The first fault ends the walk with its place in `error`; tiles handed
// over before it stay.
//
//   TmxReader reader(165, [&](const TmxTile& t, std::string& why) { return Put(t, why); });
//   if (!reader.Read(text)) Log::Error(reader.error());
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace pugi {
class xml_node;
}

namespace game::sidegames::platformer::level {

struct TmxTile {
  float x = 0, y = 0;
  int gid = 0;
  std::string name;  // empty: keep the template's name
  // An object of the map's own kinds (its "type"): a template by that name,
  // standing on its point; gid is 0 then.
  std::string type;
};

class TmxReader {
 public:
  // Outside content is refused before it costs much.
  static constexpr std::size_t kMaxBytes = 4u << 20;
  static constexpr int kMaxSide = 4096;
  static constexpr long kMaxCells = 1L << 20;  // width x height
  static constexpr long kMaxTiles = 1L << 22;  // over all layers and objects

  using Place = std::function<bool(const TmxTile& tile, std::string& why)>;
  TmxReader(int gidCount, Place place) : gidCount_(gidCount), place_(std::move(place)) {}

  bool Read(std::string_view text);
  const std::string& error() const { return error_; }
  int width() const { return width_; }
  int height() const { return height_; }
  long placed() const { return placed_; }

 private:
  bool Visit(const pugi::xml_node& node);
  bool ReadMap(const pugi::xml_node& map);
  bool ReadLayer(const pugi::xml_node& data);
  bool ReadObject(const pugi::xml_node& object);
  bool Put(const TmxTile& tile, const std::string& where);
  bool Fail(const std::string& where, const std::string& what);

  int gidCount_;
  Place place_;
  std::string error_;
  int width_ = 0, height_ = 0;
  int tileWidth_ = 0, tileHeight_ = 0;
  int layers_ = 0, objects_ = 0;
  long placed_ = 0;
};

}  // namespace game::sidegames::platformer::level
