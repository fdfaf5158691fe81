#pragma once
// The knight game's per-level scene data, made with the maps by
// scripts/make_knight_maps.py: start point, bounds and checkpoints of each
// level, its coins and its objects, read from content "Platformer/KnightLevels".
//
//   std::vector<KnightLevel> levels = LoadKnightLevels();
//   levels[state::KnightState::Current().selectedLevel()].checkpoints
#include <optional>
#include <vector>

#include "engine/core/Math.h"

namespace game::sidegames::platformer::level {

// A bridge standing at the near edge of a gap until a switch drops it across.
struct KnightBridge {
  engine::Vector3 at;
  float length = 1;
};

struct KnightLevel {
  engine::Vector3 playerPos, boundCenter, boundExtends;
  std::vector<engine::Vector3> checkpoints;
  std::vector<engine::Vector3> coins;
  std::optional<engine::Vector3> princess;  // waits before the gate
  std::vector<engine::Vector3> enemies, woodBoxes, tnt, crumbleBlocks, movingPlatforms, switches;
  std::vector<KnightBridge> bridges;
};

// Empty, with a logged error, when the table is missing or broken.
std::vector<KnightLevel> LoadKnightLevels();

}  // namespace game::sidegames::platformer::level
