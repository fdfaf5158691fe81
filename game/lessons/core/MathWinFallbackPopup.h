#pragma once
// The lesson's own win panel, for a lesson scene that holds no result popup:
// a dimmed screen with "胜利！", and buttons back to the map and to replay.
//
//   MathWinFallbackPopup::Show([] { ReturnToMap(); }, [] { ReplayScene(); });
//   // "MathWin_FallbackCanvas/Panel/Btn-Restart" replays the lesson from its first level
#include <functional>

namespace engine {
class GameObject;
}

namespace MathGame::Core {

class MathWinFallbackPopup {
 public:
  static engine::GameObject* Show(std::function<void()> onReturnMap,
                                  std::function<void()> onRestart);
  // Reloads the active scene by name: behind the door, else through the
  // router, else directly.
  static void ReloadActiveScene();
};

}  // namespace MathGame::Core
