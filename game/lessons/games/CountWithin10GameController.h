#pragma once
// The counting game: up to ten pictures lie on the board, scattered or in
// grid cells, and the child taps the number button that says how many there
// are. The first right tap completes the level; a wrong tap plays the fail
// sound and shakes the board, and the child may try again.
//
//   auto game = std::make_unique<CountWithin10GameController>();
//   game->Initialize(gameRoot, &level);  game->StartLevel();   // board, "Guide", "Choices"
//   // "MathGameCanvas/Choices/Button_5" is the right answer of a count of 5
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/lessons/core/BaseMathGameController.h"

namespace engine {
class GameObject;
class Sprite;
}  // namespace engine

namespace MathGame::Games {

class CountWithin10GameController : public Core::BaseMathGameController {
 public:
  static constexpr const char* DefaultGuideText = "请数一数并选择正确的数量";

  void Initialize(engine::Transform* parent, const Core::LevelConfig* levelConfig) override;
  void StartLevel() override;
  // Also removes this level's panels from the lesson canvas, so panels of
  // earlier levels never pile up there.
  void Dispose() override;

  int AnswerCount() const { return answerCount; }
  // The numbers offered, in button order.
  const std::vector<int>& OfferedNumbers() const { return offered_; }
  const std::vector<engine::Vector2>& GridPositions() const { return gridPositions; }
  void OnChoice(int number);

  // Points "x,y;x y\nx,y": pieces at ";" and line breaks, parts at commas
  // and blanks, numbers in the C locale; unreadable pieces are skipped.
  static std::vector<engine::Vector2> ParsePositions(const std::string& text);
  // Consecutive numbers around the count, at most 10.
  static std::vector<int> OptionWindow(int answerCount, int span);

 private:
  void ReadParameters();
  void ResolveGrid();
  void LoadItemSprites();
  void CreateBackground();
  void CreateGridVisuals();
  void CreateItems();
  void CreateGuidePanel(engine::Transform* canvas);
  void CreateChoices(engine::Transform* canvas);
  engine::Vector3 NextItemPosition(int index, const std::vector<engine::Vector3>& used) const;

  int answerCount = 0;
  int optionSpan = 5;
  std::vector<std::string> itemSpritePaths;
  std::vector<std::shared_ptr<engine::Sprite>> itemSprites;
  std::string bgSpritePath;
  std::string guideText;
  std::string guideAudio;
  bool useGridLayout = false;
  std::vector<engine::Vector2> gridPositions;
  std::string gridSpritePath;
  float gridSpriteScale = 1;
  float itemViewportHPercent = 0.16f;
  engine::Ref<engine::GameObject> gridVisualRoot;

  std::vector<int> offered_;
  engine::Ref<engine::GameObject> guidePanel_;
  engine::Ref<engine::GameObject> choicesPanel_;
  // Button handlers hold this weakly: they may outlive the controller.
  std::shared_ptr<int> lifeToken_ = std::make_shared<int>(0);
};

}  // namespace MathGame::Games
