#pragma once
// The lesson scene's result popup as scene data: world-sprite holders with a
// panel, three star slots with their stars (hidden until lit) and sparkles,
// the win and lose buttons, and the win effect with its confetti.
//
//   engine::GameObject* popup = MathGame::UI::WinLosePopUpScene::Create();
//   popup->GetComponent<WinLosePopUp>()->ShowWin();
namespace engine {
class GameObject;
}

namespace MathGame::UI {

class WinLosePopUpScene {
 public:
  // "WinLosePopUp" at the scene root, its component woken last so it finds its parts.
  static engine::GameObject* Create();
};

}  // namespace MathGame::UI
