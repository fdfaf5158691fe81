#include "game/sidegames/platformer/level/TmxReader.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

#include <pugixml.hpp>

#include "engine/util/BoundedXml.h"

namespace game::sidegames::platformer::level {
namespace {

constexpr double kMaxCoordinate = 1e7;  // pixels

std::string_view Trim(std::string_view s) {
  const char* space = " \t\r\n";
  std::size_t a = s.find_first_not_of(space);
  if (a == std::string_view::npos) return {};
  return s.substr(a, s.find_last_not_of(space) - a + 1);
}

// A whole decimal 32-bit number, white space around it allowed.
std::optional<int> ParseInt(std::string_view s) {
  s = Trim(s);
  int v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}

std::optional<double> ParseCoordinate(std::string_view s) {
  s = Trim(s);
  double v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (s.empty() || ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v) ||
      std::fabs(v) > kMaxCoordinate)
    return std::nullopt;
  return v;
}

std::vector<std::string_view> Split(std::string_view s, char by) {
  std::vector<std::string_view> out;
  for (std::size_t at = 0;;) {
    std::size_t next = s.find(by, at);
    out.push_back(s.substr(at, next == std::string_view::npos ? next : next - at));
    if (next == std::string_view::npos) return out;
    at = next + 1;
  }
}

// The editor ends every row but the last with a comma.
std::size_t FieldCount(const std::vector<std::string_view>& fields) {
  std::size_t n = fields.size();
  return n > 0 && Trim(fields.back()).empty() ? n - 1 : n;
}

std::string Offset(const pugi::xml_node& node) {
  return "at offset " + std::to_string(node.offset_debug());
}

}  // namespace

bool TmxReader::Read(std::string_view text) {
  if (text.size() > kMaxBytes)
    return Fail("file", std::to_string(text.size()) + " bytes, over the limit of " +
                            std::to_string(kMaxBytes));
  pugi::xml_document doc;
  std::string why;
  if (!engine::LoadBoundedXml(doc, text, "tile map", &why))
    return Fail("file", "does not parse: " + why);
  // Document order without recursion; a layer's grid is not descended into.
  pugi::xml_node node = doc.first_child();
  while (node) {
    if (!Visit(node)) return false;
    if (node.first_child() && std::strcmp(node.name(), "data") != 0) {
      node = node.first_child();
      continue;
    }
    while (node && !node.next_sibling()) node = node.parent();
    if (node) node = node.next_sibling();
  }
  return true;
}

bool TmxReader::Visit(const pugi::xml_node& node) {
  if (node.type() != pugi::node_element) return true;
  std::string_view name = node.name();
  if (name == "map") return ReadMap(node);
  if (name == "object") return ReadObject(node);
  if (name == "data") return ReadLayer(node);
  return true;
}

bool TmxReader::ReadMap(const pugi::xml_node& map) {
  std::optional<int> w = ParseInt(map.attribute("width").value());
  std::optional<int> h = ParseInt(map.attribute("height").value());
  std::optional<int> tw = ParseInt(map.attribute("tilewidth").value());
  std::optional<int> th = ParseInt(map.attribute("tileheight").value());
  std::string where = "map " + Offset(map);
  if (!w || !h) return Fail(where, "width or height is missing or not a whole number");
  if (!tw || !th || *tw <= 0 || *th <= 0 || *tw > kMaxSide || *th > kMaxSide)
    return Fail(where, "tilewidth or tileheight is missing or out of range");
  if (*w < 1 || *h < 1 || *w > kMaxSide || *h > kMaxSide || long(*w) * *h > kMaxCells)
    return Fail(where, std::to_string(*w) + " x " + std::to_string(*h) +
                           " tiles is outside the limits (at most " + std::to_string(kMaxSide) +
                           " a side, " + std::to_string(kMaxCells) + " cells)");
  width_ = *w;
  height_ = *h;
  tileWidth_ = *tw;
  tileHeight_ = *th;
  return true;
}

bool TmxReader::ReadLayer(const pugi::xml_node& data) {
  std::string where = "layer " + std::to_string(++layers_);
  if (height_ == 0) return Fail(where, "comes before the map element");
  std::vector<std::string_view> lines = Split(data.child_value(), '\n');
  // The grid sits between the line of the opening tag and that of the closing one.
  std::size_t rows = lines.size() >= 2 ? lines.size() - 2 : 0;
  std::vector<std::vector<std::string_view>> grid;
  for (std::size_t k = 1; k <= rows; ++k) grid.push_back(Split(lines[k], ','));
  bool fits = rows == std::size_t(height_);
  for (const auto& row : grid) fits = fits && FieldCount(row) == std::size_t(width_);
  if (!fits)
    return Fail(where, "is not " + std::to_string(width_) + " x " + std::to_string(height_) +
                           " like the map (" + std::to_string(rows) + " rows)");
  for (std::size_t k = 1; k <= rows; ++k) {
    const auto& fields = grid[k - 1];
    for (std::size_t j = 0; j < fields.size(); ++j) {
      std::optional<int> gid = ParseInt(fields[j]);
      if (!gid || *gid == 0) continue;  // an empty cell, or a field that is no number
      TmxTile tile{float(j), float(height_ - long(k)), *gid, {}, {}};
      if (!Put(tile, where + ", row " + std::to_string(k) + ", column " + std::to_string(j + 1)))
        return false;
    }
  }
  return true;
}

bool TmxReader::ReadObject(const pugi::xml_node& object) {
  std::string where = "object " + std::to_string(++objects_) + " " + Offset(object);
  if (height_ == 0) return Fail(where, "comes before the map element");
  std::optional<double> x = ParseCoordinate(object.attribute("x").value());
  std::optional<double> y = ParseCoordinate(object.attribute("y").value());
  std::optional<int> gid = ParseInt(object.attribute("gid").value());
  if (!x || !y) return Fail(where, "x or y is missing or not a number");
  if (const char* type = object.attribute("type").value(); *type && !object.attribute("gid"))
    return Put({float(*x / tileWidth_), float(height_ - *y / tileHeight_), 0, {}, type}, where);
  if (!gid) return Fail(where, "gid is missing or not a whole number");
  // The editor writes pixels with y down, a tile object standing on its y.
  TmxTile tile{float(*x / tileWidth_), float(height_ - *y / tileHeight_), *gid, {}, {}};
  pugi::xml_attribute name = object.attribute("name");
  // A missing name counts as a name; only a present, empty one keeps the template's.
  if (!name || *name.value()) tile.name = "Tile" + std::to_string(*gid);
  return *gid == 0 || Put(tile, where);
}

bool TmxReader::Put(const TmxTile& tile, const std::string& where) {
  if (tile.gid < 0 || tile.gid > gidCount_)
    return Fail(where, "gid " + std::to_string(tile.gid) + " is past the " +
                           std::to_string(gidCount_) + " tile templates");
  if (++placed_ > kMaxTiles)
    return Fail(where, "more than " + std::to_string(kMaxTiles) + " tiles");
  std::string why;
  return place_(tile, why) || Fail(where, why);
}

bool TmxReader::Fail(const std::string& where, const std::string& what) {
  error_ = where + ": " + what;
  return false;
}

}  // namespace game::sidegames::platformer::level
