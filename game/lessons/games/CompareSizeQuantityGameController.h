#pragma once
// Two to five plates of random sizes stand in a row; the child taps the
// numbered button of the biggest (or the smallest) plate.
//
//   auto game = std::make_unique<CompareSizeQuantityGameController>();
//   game->Initialize(gameRoot, &level);  game->StartLevel();  // "Plate_1", "Plate_2", ...
//   game->OnPick(game->RightIndex());                          // completes the level
#include <memory>
#include <string>
#include <vector>

#include "game/lessons/games/PickOneGameController.h"

namespace engine {
class Sprite;
}

namespace MathGame::Games {

class CompareSizeQuantityGameController : public PickOneGameController {
 public:
  void StartLevel() override;
  void OnPick(int index);

  int Plates() const { return plates; }
  int RightIndex() const { return rightIndex; }
  // Keeps, in order, the sprites that load.
  static std::vector<std::shared_ptr<engine::Sprite>> LoadSpriteArray(
      const std::vector<std::string>& paths);

 private:
  void ReadParameters();
  int GeneratePlatesAndReturnCorrectIndex();
  void CreateGuideAndProgressUI();
  void CreateChoiceButtons(int correctIndex);

  std::string bgSpritePath;
  std::vector<std::string> itemSpritePaths;
  std::vector<std::shared_ptr<engine::Sprite>> itemSprites;
  std::string guideText;
  std::string guideAudio;
  std::string target;
  int plates = 3;
  float baseShare = 0.35f, minScale = 0.6f, maxScale = 1;
  int rightIndex = -1;
};

}  // namespace MathGame::Games
