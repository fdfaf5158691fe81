#pragma once
// The level's 165 tile templates "tile_sheet_0".."tile_sheet_164": eleven
// colour themes of the same fifteen kinds (ground, walls, one-way planks,
// boxes, spikes, slopes, decorations, the gate). A tile's origin is its
// bottom-left corner, so cell (x, y) covers x..x+1, y..y+1.
//
//   RegisterTileTemplates();
//   engine::Templates::Instantiate("tile_sheet_6");  // spikes
#include <string_view>

namespace game::sidegames::platformer::level {

enum class TileKind {
  GroundTop,
  GroundFill,
  Wall,
  Brick,
  OneWay,
  Box,
  Spikes,
  SlopeUpRight,
  SlopeUpLeft,
  Metal,
  Grass,
  Flower,
  Bush,
  Cloud,
  Gate
};
inline constexpr int kTileKinds = 15;
inline constexpr int kTileThemes = 11;

// The kind of template n (gid n + 1).
constexpr TileKind KindOfTile(int n) { return static_cast<TileKind>(n % kTileKinds); }
// The gid of `kind` in `theme`.
constexpr int GidOf(TileKind kind, int theme = 0) {
  return theme * kTileKinds + static_cast<int>(kind) + 1;
}
void RegisterTileTemplates();

}  // namespace game::sidegames::platformer::level
