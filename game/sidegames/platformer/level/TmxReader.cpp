#include "game/sidegames/platformer/level/TmxReader.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>

#include <pugixml.hpp>

#include "engine/util/BoundedXml.h"

namespace game::sidegames::platformer::level {
namespace {

constexpr double kMaxCoordinate = 1e7;  // pixels

// "0,0,0,0," as one word, for a grid's empty stretches.
constexpr std::uint64_t kFourEmpty = [] {
  std::uint64_t w = 0;
  for (int i = 0; i < 8; ++i)
    w |= std::uint64_t(i % 2 ? ',' : '0')
         << (8 * (std::endian::native == std::endian::little ? i : 7 - i));
  return w;
}();

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
  return s;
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

// One CSV field read a character at a time: a whole decimal 32-bit number
// with white space around it, as ParseInt takes it, without a copy.
class Field {
 public:
  void Add(char c) {
    const bool digit = c >= '0' && c <= '9';
    if (digit && (state_ == kLead || state_ == kSign || state_ == kDigits)) {
      state_ = kDigits;
      value_ = std::min<long long>(value_ * 10 + (c - '0'), kTooLarge);
    } else if (c == ' ' || c == '\t' || c == '\r') {
      if (state_ == kDigits)
        state_ = kTrail;
      else if (state_ == kSign)
        state_ = kBad;
    } else if (c == '-' && state_ == kLead) {
      state_ = kSign;
      negative_ = true;
    } else {
      state_ = kBad;
    }
  }
  // The number, when the field held one; the field starts again.
  std::optional<int> Take() {
    const long long v = negative_ ? -value_ : value_;
    const bool number = (state_ == kDigits || state_ == kTrail) && v >= INT_MIN && v <= INT_MAX;
    *this = Field();
    return number ? std::optional<int>(int(v)) : std::nullopt;
  }

 private:
  enum State { kLead, kSign, kDigits, kTrail, kBad };
  static constexpr long long kTooLarge = 1LL << 40;  // past any 32-bit number, and no overflow
  State state_ = kLead;
  bool negative_ = false;
  long long value_ = 0;
};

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
  // Tiles are gathered first, so a map past the limits is refused before any is placed.
  bool read = true;
  pending_.reserve(std::min<std::size_t>(text.size() / 16, kMaxTiles));
  objectTexts_.reserve(64);
  pugi::xml_node node = doc.first_child();
  while (node && read) {
    read = Visit(node);
    if (node.first_child() && std::strcmp(node.name(), "data") != 0) {
      node = node.first_child();
      continue;
    }
    while (node && !node.next_sibling()) node = node.parent();
    if (node) node = node.next_sibling();
  }
  if (overLimit_) {
    pending_.clear();
    return false;  // Take said why
  }
  const std::string readError = std::move(error_);
  error_.clear();
  if (!PlaceAll()) return false;
  error_ = readError;
  return read;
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
  std::string where = "map at offset " + std::to_string(map.offset_debug());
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
  const int layer = ++layers_;
  const std::string_view text = data.child_value();
  // The grid sits between the line of the opening tag and that of the closing
  // one: the first line and the last are not read.
  const std::size_t first = text.find('\n'), last = text.rfind('\n');
  if (first == last) return true;  // no line between them
  // Every field ends at a separator: the text read ends with its last line's '\n'.
  const char* p = text.data() + first + 1;
  const char* const end = text.data() + last + 1;
  int row = 1, column = 1;
  auto here = [&] {
    Pending at;
    at.layer = layer;
    at.row = row;
    at.column = column;
    return at;
  };
  while (p < end) {
    // Empty cells are most of a grid: four at a time while they last.
    std::uint64_t word = 0;
    while (end - p >= 8 && cells_ + 4 <= kMaxCells &&
           (std::memcpy(&word, p, 8), word == kFourEmpty)) {
      p += 8;
      cells_ += 4;
      column += 4;
    }
    while (p[0] == '0' && p[1] == ',' && cells_ < kMaxCells) {
      p += 2;
      ++cells_;
      ++column;
    }
    if (p == end) break;
    // Most other fields are a few digits and their separator: read those at once.
    const char* q = p;
    int digits = 0;
    while (q - p < 9 && unsigned(*q - '0') < 10u) digits = digits * 10 + (*q++ - '0');
    std::optional<int> read;
    if (q > p && (*q == ',' || *q == '\n')) {
      read = digits;
    } else {
      Field field;  // anything else, a character at a time
      for (q = p; *q != ',' && *q != '\n'; ++q) field.Add(*q);
      read = field.Take();
    }
    const char separator = *q;
    p = q + 1;
    if (++cells_ > kMaxCells)
      return Fail(Where(here()), "more than " + std::to_string(kMaxCells) + " grid cells");
    // An empty cell, or a field that is no number (the one after a trailing comma), is skipped.
    if (read && *read > 0 && *read <= gidCount_ && long(pending_.size()) < kMaxTiles) {
      pending_.push_back({float(column - 1), float(height_ - long(row)), *read, 0, layer, row,
                          column});  // the common case of Take, in place
    } else if (read && *read != 0) {
      Pending cell = here();
      cell.x = float(column - 1);
      cell.y = float(height_ - long(row));
      cell.gid = *read;
      if (!Take(cell)) return false;
    }
    if (separator == ',') {
      ++column;
    } else {
      ++row;
      column = 1;
    }
  }
  return true;
}

bool TmxReader::ReadObject(const pugi::xml_node& object) {
  Pending tile;
  tile.object = ++objects_;
  objectTexts_.push_back({{}, {}, object.offset_debug()});
  if (objects_ > kMaxObjects)
    return Fail(Where(tile), "more than " + std::to_string(kMaxObjects) + " objects");
  // One pass over the attributes; the first of a name counts.
  pugi::xml_attribute ax, ay, agid, atype, aname;
  for (pugi::xml_attribute a = object.first_attribute(); a; a = a.next_attribute()) {
    const std::string_view n = a.name();
    pugi::xml_attribute* slot = n == "x"      ? &ax
                                : n == "y"    ? &ay
                                : n == "gid"  ? &agid
                                : n == "type" ? &atype
                                : n == "name" ? &aname
                                              : nullptr;
    if (slot && !*slot) *slot = a;
  }
  std::optional<double> x = ParseCoordinate(ax.value());
  std::optional<double> y = ParseCoordinate(ay.value());
  std::optional<int> gid = ParseInt(agid.value());
  if (!x || !y) return Fail(Where(tile), "x or y is missing or not a number");
  // The editor writes pixels with y down, a tile object standing on its y;
  // before the map element there is no tile size, and the point is as written.
  const bool sized = tileWidth_ > 0;
  tile.x = sized ? float(*x / tileWidth_) : float(*x);
  tile.y = sized ? float(height_ - *y / tileHeight_) : float(*y);
  ObjectTexts& texts = objectTexts_.back();
  if (const char* type = atype.value(); *type && !agid) {
    texts.type = type;
    return Take(tile);
  }
  if (!gid) return Fail(Where(tile), "gid is missing or not a whole number");
  tile.gid = *gid;
  // A missing name counts as a name; only a present, empty one keeps the template's.
  if (!aname || *aname.value()) texts.name = "Tile" + std::to_string(*gid);
  return *gid == 0 || Take(tile);
}

bool TmxReader::Take(const Pending& tile) {
  if (tile.gid < 0 || tile.gid > gidCount_)
    return Fail(Where(tile), "gid " + std::to_string(tile.gid) + " is past the " +
                                 std::to_string(gidCount_) + " tile templates");
  if (long(pending_.size()) >= kMaxTiles) {
    overLimit_ = true;  // Read refuses the whole map
    return Fail("file", "more than " + std::to_string(kMaxTiles) +
                            " tiles, over the limit; nothing placed");
  }
  pending_.push_back(tile);
  return true;
}

bool TmxReader::PlaceAll() {
  std::string why;
  TmxTile tile;
  for (const Pending& p : pending_) {
    ++placed_;
    tile.x = p.x;
    tile.y = p.y;
    tile.gid = p.gid;
    tile.cell = p.object == 0;
    tile.layer = p.object == 0 ? p.layer : 0;
    if (p.object > 0) {
      tile.name = objectTexts_[p.object - 1].name;
      tile.type = objectTexts_[p.object - 1].type;
    } else {
      tile.name.clear();
      tile.type.clear();
    }
    if (!place_(tile, why)) return Fail(Where(p), why);
  }
  pending_.clear();
  return true;
}

std::string TmxReader::Where(const Pending& from) const {
  if (from.object > 0)
    return "object " + std::to_string(from.object) + " at offset " +
           std::to_string(objectTexts_[from.object - 1].offset);
  return "layer " + std::to_string(from.layer) + ", row " + std::to_string(from.row) + ", column " +
         std::to_string(from.column);
}

bool TmxReader::Fail(const std::string& where, const std::string& what) {
  error_ = where + ": " + what;
  return false;
}

}  // namespace game::sidegames::platformer::level
