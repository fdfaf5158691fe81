#pragma once
// Hides a part of the hub while one of its panels lies over it. The panels
// are drawn above the hub, but a label reaching past a panel's edge (the
// chest's countdown) would show beside it and take taps meant for nothing.
//
//   auto* hide = chest->AddComponent<hub::HiddenUnderPanels>();
//   hide->part = chestText;  hide->panels = {shop, settings, leaderboard, daily};
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game::maps::hub {

class HiddenUnderPanels : public engine::Behaviour<HiddenUnderPanels> {
 public:
  engine::Ref<engine::GameObject> part;                 // hidden while covered
  std::vector<engine::Ref<engine::GameObject>> panels;  // each drawn by its own renderer

  // After the panels' slides of this frame.
  void LateUpdate() override;
  // Some panel's drawing meets the part's drawings.
  bool Covered() const;
};

}  // namespace game::maps::hub
