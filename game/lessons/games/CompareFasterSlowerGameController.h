#pragma once
// Two runners race along a track towards a finish line and the child taps
// the button of the faster one. An optional countdown locks the buttons at
// the start; a right answer locks them for good. The race moves in Tick,
// which the lesson manager calls every frame.
//
//   auto game = std::make_unique<CompareFasterSlowerGameController>();
//   game->Initialize(gameRoot, &level);  game->StartLevel();  // "Runner_Left", "Runner_Right"
//   // "MathGameCanvas/Choice/Button_右边更快" is right with the default speeds
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/lessons/games/PickOneGameController.h"

namespace engine {
class GameObject;
class SpriteRenderer;
class Camera;
}  // namespace engine

namespace MathGame::Games {

class CompareFasterSlowerGameController : public PickOneGameController {
 public:
  // The left runner races on the upper lane, the right one on the lower.
  static constexpr const char* LeftLabel = "上面更快";
  static constexpr const char* RightLabel = "下面更快";
  static constexpr float kStartX = -4;
  static constexpr float kMinRaceSeconds = 4;

  void StartLevel() override;
  void Tick() override;
  void OnPick(bool pickLeft);

  void Dispose() override;
  bool ChoicesEnabled() const { return choicesEnabled; }
  float LeftSpeed() const { return leftSpeed; }
  float RightSpeed() const { return rightSpeed; }

  static void FitSpriteToCameraHeight(engine::SpriteRenderer* renderer, engine::Camera* camera,
                                      float viewportHeightRatio);

 private:
  void ReadParameters();
  void CreateScene();
  engine::GameObject* CreateRunner(const std::string& name, engine::Vector3 startPosition,
                                   bool isLeft);
  engine::GameObject* CreateSprite(const std::string& name, const std::string& path);
  void CreateGuideAndChoice();
  void StartCountdown(float seconds);
  // The countdown's routine may outlive this controller: it opens the lock
  // through `unlock`, which does nothing once the controller is gone.
  static engine::Routine CoCountdown(engine::Ref<engine::GameObject> panel,
                                     std::function<void()> unlock, float timeLeft);

  std::string guideText;
  std::string guideAudio;
  std::string bgSpritePath;
  std::string trackSpritePath;
  std::vector<std::string> runnerSprites;
  float leftSpeed = 2;
  float rightSpeed = 3;
  engine::Ref<engine::GameObject> leftRunner;
  engine::Ref<engine::GameObject> rightRunner;
  bool countdownEnabled = false;
  float countdownSeconds = 3;
  std::string finishLineSpritePath;
  float finishX = 3.5f;
  bool choicesEnabled = true;
  engine::Ref<engine::GameObject> countdownPanel_;
};

}  // namespace MathGame::Games
