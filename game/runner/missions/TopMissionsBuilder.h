#pragma once
// The run HUD's mission strip "_TopMissions": the thirteen mission icons
// (hidden until a mission uses one), the three slot anchors and, per slot, a
// plain counter field and a split one (count beside target). The run HUD's
// builder places it; MissionManager::OdrediIkonice fills it.
//
//   auto* strip = BuildTopMissions(gameplayInterface);   // under "Gameplay Scena Interface"
//   strip->transform()->SetLocalPosition({-8.5f, 4.3f, 0});
namespace engine {
class GameObject;
}

namespace game::runner::missions {

engine::GameObject* BuildTopMissions(engine::GameObject* parent);

}  // namespace game::runner::missions
