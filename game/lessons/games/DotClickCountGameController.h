#pragma once
// Counting by collecting: targets and distractors lie on the board (by
// default in two rows of five cells). Each tapped target flies to the basket,
// the counter above it goes up and the number is spoken; a distractor plays
// the fail sound, shakes the board and bounces. The level completes once the
// last target has flown, blinked and gone.
//
//   auto game = std::make_unique<DotClickCountGameController>();
//   game->Initialize(gameRoot, &level);  game->StartLevel();  // "DotItem_0", ... "CollectArea"
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/lessons/core/BaseMathGameController.h"

namespace engine {
class GameObject;
class Sprite;
}  // namespace engine
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace MathGame::Games {

class DotClickItem;

class DotClickCountGameController : public Core::BaseMathGameController {
 public:
  static constexpr engine::Vector2 HudScreenOffset{0, 60};
  static constexpr engine::Color NumberTextColor{0, 0, 0, 1};
  static constexpr int NumberTextMinSize = 28;
  static constexpr int NumberTextMaxSize = 72;
  static constexpr engine::Vector2 NumberTextRectSize{200, 90};
  static constexpr engine::Vector2 NumberImageRectSize{120, 120};
  static constexpr float FinalizeDelayAfterBlink = 0.25f;
  static constexpr const char* kFallbackCell = "MathGame/Common/GridCell";

  void Initialize(engine::Transform* parent, const Core::LevelConfig* levelConfig) override;
  void StartLevel() override;
  void Dispose() override;
  void OnItemClicked(DotClickItem* item);

  // "x,y;x,y": pieces trimmed, pieces without exactly two numbers skipped.
  static std::vector<engine::Vector2> ParsePositions(const std::string& text);
  static std::vector<engine::Vector2> DefaultGrid();

  int TargetCount() const { return targetCount; }
  int TotalItems() const { return totalItems; }
  int CollectedCount() const { return collected; }
  bool GridOn() const { return useGridLayout; }
  const std::vector<engine::Vector2>& GridPositions() const { return gridPositions; }

 private:
  void ReadParameters();
  void ResolveGrid();
  void CreateCollectAreaAndCounter();
  void CreateGridCells();
  void CreateItems();
  engine::Vector3 Placement(int i, const std::vector<engine::Vector3>& used) const;
  void RefreshCounter();
  void PlaceCounter();
  void CreateGuide();
  engine::Routine AfterMove(engine::Ref<DotClickItem> item, bool finish);

  std::string guideText, guideAudio, bgSpritePath;
  std::vector<std::string> targetSpritePaths, distractorSpritePaths;
  std::vector<std::shared_ptr<engine::Sprite>> targetSprites, distractorSprites;
  float targetSpriteScale = 1;
  int targetCount = 5;
  int totalItems = 7;
  bool useFixedPositions = false;
  std::vector<engine::Vector2> fixedPositions;
  float itemViewportHPercent = 0.16f;
  std::vector<engine::Vector2> gridPositions;
  bool useGridLayout = false;
  std::string gridSpritePath;
  float gridSpriteScale = 1;
  engine::Vector2 collectAreaWorldPos{3.6f, 1.8f};
  std::string collectAreaSpritePath;
  float collectAreaSpriteScale = 1;
  engine::Ref<engine::GameObject> collectAreaAnchor;
  engine::Ref<engine::ui::Text> numberText;
  engine::Ref<engine::ui::Image> numberImage;
  int collected = 0;
  bool readNumberOnEach = true;
  std::string readNumberPrefix = "MathGame/Audio/Numbers/num_";
  std::string numberImagePrefix;
  engine::Ref<engine::GameObject> hud, guide;
  // Routines on the shared host outlive this controller; they check it first.
  std::shared_ptr<int> lifeToken_ = std::make_shared<int>(0);
};

}  // namespace MathGame::Games
