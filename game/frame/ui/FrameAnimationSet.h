#pragma once
// Named states of frame animations, one of them the default.
//
//   FrameAnimationSet set;  set.states = {{"Idle", idle}, {"Run", run}};  set.defaultState =
//   "Idle"; auto run = set.GetAsset("Run");           // null for an unknown or empty name auto
//   first = set.GetDefaultAsset();       // "Idle", or the first state when no default is named
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/frame/ui/FrameAnimationAsset.h"

namespace game::frame::FrameAnimationSystem {

struct StateEntry {
  std::string stateName;
  std::shared_ptr<FrameAnimationAsset> asset;
};

class FrameAnimationSet {
 public:
  // The first entry named exactly `stateName`; null for an empty name or none.
  std::shared_ptr<FrameAnimationAsset> GetAsset(std::string_view stateName) const;
  std::shared_ptr<FrameAnimationAsset> GetDefaultAsset() const;

  std::vector<StateEntry> states;
  std::string defaultState;
};

}  // namespace game::frame::FrameAnimationSystem
