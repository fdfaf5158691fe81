#pragma once
// The thirteen mission kinds in their fixed order (which also fixes the slot
// a mission takes), with everything the table, the run HUD and the map popup
// know per kind. Shared by MissionManager's files and the two builders of
// the objects they fill.
//
//   for (const MissionKind& k : MissionKinds()) if (*k.active) Show(k.hudIcon);
#include <array>
#include <cstdint>

#include "game/runner/missions/MissionManager.h"

namespace game::runner::missions {

struct MissionKind {
  int number;  // 1..13
  std::int32_t MissionTemplate::*target;
  bool* active;
  MissionManager::Label* text;
  MissionManager::Effects* effects;
  bool split;              // coins and distance: "Target Number" beside the count
  const char* hudIcon;     // under "_TopMissions/MissionIcons/"
  const char* mapIcon;     // in the popup's "Mission Icons/Mission s"
  const char* logName;     // in "[MissionUI] Active: ..."
  char textRule;           // 'A' or 'B': the popup's refill rule
  const char* sprite;      // the icon's picture
  float* quota = nullptr;  // the level builder's spawn quota pair
  float* quotaLocked = nullptr;
  int* spawnState = nullptr;  // set to 0 once the mission is reached
};

const std::array<MissionKind, MissionManager::kKinds>& MissionKinds();

}  // namespace game::runner::missions
