#pragma once
// The runner level's interface under "_GameManager": the start screen, the
// HUD corners with the mission strip, the power cards, the pause,
// keep-playing, rate and watch-video popups (each parked 35 units below its
// holder until opened), the exit door and the win and lose holders. Lays out
// around the interface camera, which must stand at the manager's position.
//
//   auto* gm = engine::GameObject::Create("_GameManager");
//   BuildRunHud(gm);                  // before the manager wakes
//   gm->AddComponent<Manage>();
namespace engine {
class GameObject;
}

namespace game::runner::run {

void BuildRunHud(engine::GameObject* gameManager);

}  // namespace game::runner::run
