/*
 * Finds animations by state name in list order, so the first of two equal names wins.
 */
#include "game/frame/ui/FrameAnimationSet.h"

namespace game::frame::FrameAnimationSystem {

std::shared_ptr<FrameAnimationAsset> FrameAnimationSet::GetAsset(std::string_view stateName) const {
  if (stateName.empty()) return nullptr;
  for (const StateEntry& e : states)
    if (e.stateName == stateName) return e.asset;
  return nullptr;
}

std::shared_ptr<FrameAnimationAsset> FrameAnimationSet::GetDefaultAsset() const {
  // A named default that matches no state gives null; the first entry serves only when no default
  // is named.
  if (!defaultState.empty()) return GetAsset(defaultState);
  return states.empty() ? nullptr : states.front().asset;
}

}  // namespace game::frame::FrameAnimationSystem
