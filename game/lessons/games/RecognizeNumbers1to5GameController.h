#pragma once
// One to five pictures lie scattered over the board; the child counts them
// and taps the number button 1 to 5.
//
//   auto game = std::make_unique<RecognizeNumbers1to5GameController>();
//   game->Initialize(gameRoot, &level);  game->StartLevel();  // "Item_0", "Item_1", ...
//   // "MathGameCanvas/NumButtons/Button_3" is right with the default count
#include <memory>
#include <string>
#include <vector>

#include "game/lessons/games/PickOneGameController.h"

namespace engine {
class Sprite;
class SpriteRenderer;
}  // namespace engine

namespace MathGame::Games {

class RecognizeNumbers1to5GameController : public PickOneGameController {
 public:
  void StartLevel() override;
  void OnNumber(int number);
  int AnswerCount() const { return answerCount; }

 private:
  void ReadParameters();
  void GenerateItems(int count);
  void ResizeItemToViewport(engine::GameObject* obj, engine::SpriteRenderer* renderer) const;
  void CreateGuideAndProgressUI();

  int answerCount = 3;
  std::vector<std::string> itemSpritePaths;
  std::vector<std::shared_ptr<engine::Sprite>> itemSprites;
  std::string bgSpritePath;
  std::string guideText;
  std::string guideAudio;
  float itemShare = 0.18f;
};

}  // namespace MathGame::Games
