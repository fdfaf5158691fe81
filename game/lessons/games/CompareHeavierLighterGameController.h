#pragma once
// A balance beam carries a plate on each side with one object on it; the
// heavier side hangs lower, and the child taps the button of the heavier side.
//
//   auto game = std::make_unique<CompareHeavierLighterGameController>();
//   game->Initialize(gameRoot, &level);  game->StartLevel();  // "Beam", "Plate_Left", ...
//   // "MathGameCanvas/Choice/Button_右边更重" is right with the default weights
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "game/lessons/games/PickOneGameController.h"

namespace engine {
class GameObject;
class Sprite;
}  // namespace engine

namespace MathGame::Games {

class CompareHeavierLighterGameController : public PickOneGameController {
 public:
  static constexpr const char* LeftLabel = "左边更重";
  static constexpr const char* RightLabel = "右边更重";
  static constexpr float kPlateY = 0.55f;

  void StartLevel() override;
  void OnPick(bool pickLeft);

  float LeftWeight() const { return leftWeight; }
  float RightWeight() const { return rightWeight; }
  // How far the heavier plate hangs below its rest height (the lighter one
  // rises as much): the weight difference times the tilt factor, at most 0.35.
  float Tilt() const;
  // Side length of the object on a plate: heavier objects look bigger, up to a weight of 1.
  static float ObjectSize(float weight);

 private:
  void ReadParameters();
  void CreateScaleAndWeights();
  engine::GameObject* CreatePart(const std::string& name, const std::string& path,
                                 engine::Color tint, engine::Vector3 scale,
                                 engine::Vector3 position);
  void CreatePlateWithObject(engine::Vector3 position, bool isLeft, float weight,
                             const std::shared_ptr<engine::Sprite>& sprite);
  void ApplyTilt();
  void CreateGuideAndButtons();
  std::shared_ptr<engine::Sprite> GetFallbackSprite() const { return FallbackSprite(); }

  std::string bgSpritePath;
  std::string leftSpritePath, rightSpritePath;
  std::shared_ptr<engine::Sprite> leftSprite, rightSprite;
  std::string guideText;
  std::string guideAudio;
  float leftWeight = 1, rightWeight = 1.4f;
  std::string beamSpritePath, fulcrumSpritePath, plateSpritePath;
  float tiltFactor = 0.12f;
};

}  // namespace MathGame::Games
