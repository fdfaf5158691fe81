/*
 * Holds the chosen level in one object created on first use, which outlasts scene changes, and
 * vets the "more games" address.
 */
#include "game/sidegames/platformer/state/KnightState.h"

#include "engine/core/Log.h"
#include "engine/device/Settings.h"

namespace game::sidegames::platformer::state {

KnightState& KnightState::Current() {
  static KnightState state;
  return state;
}

void KnightState::SelectLevel(int index) { selectedLevel_ = index; }

bool KnightState::NextLevel() {
  // The last index is 23: from 22 it moves on, from 23 it returns false.
  if (selectedLevel_ + 1 >= kLevelCount) return false;
  ++selectedLevel_;
  return true;
}

std::string KnightState::moreGamesUrl() const {
  std::string url = engine::Settings::GetString("moreGamesUrl");
  // An empty setting passes quietly; only a non-empty address without the prefix is logged.
  if (url.empty() || url.starts_with("https://")) return url;
  engine::Log::Error("[KnightState] moreGamesUrl is not an https address; more games stays hidden");
  return {};
}

}  // namespace game::sidegames::platformer::state
