#pragma once
// A riddle about a row of ducks on a river: the child adds and removes ducks
// (0 to 10) and checks; only the least number that fits the riddle is right.
//
//   auto game = std::make_unique<DuckPuzzleGameController>();
//   game->Initialize(gameRoot, &level);  game->StartLevel();
//   game->OnAddDuck(); ... game->OnCheck();   // buttons "BtnAdd", "BtnRemove", "BtnCheck"
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/lessons/core/IMathMiniGame.h"
#include "game/lessons/core/LessonConfig.h"

namespace engine {
class GameObject;
class Sprite;
}  // namespace engine
namespace engine::ui {
class Text;
}

namespace MathGame::Games {

class DuckPuzzleGameController : public Core::IMathMiniGame, public Core::ILessonSoundFields {
 public:
  static constexpr int kMaxDucks = 10;
  static constexpr const char* kBubble = "MathGame/Common/Audio/bubble_success";

  void Initialize(engine::Transform* parent, const Core::LevelConfig* levelConfig) override;
  void StartLevel() override;
  bool IsCompleted() const override { return completed; }
  // Empties the duck list and takes the puzzle's panel off the lesson canvas.
  void Dispose() override;
  void SetSfxSuccess(const std::string& path) override { sfxSuccess = path; }
  void SetSfxFail(const std::string& path) override { sfxFail = path; }

  void OnAddDuck();
  void OnRemoveDuck();
  void OnCheck();

  int DuckCount() const { return static_cast<int>(ducks.size()); }
  int TargetMinCount() const { return targetMinCount; }
  const std::string& PuzzleText() const { return puzzleText; }

 private:
  void ReadParameters();
  engine::GameObject* CreateButton(const char* name, const char* label, engine::Color color,
                                   float x);
  void LayoutDucks();
  void ShowHint(const std::string& text, engine::Color color);

  engine::Ref<engine::Transform> root;
  std::optional<Core::LevelConfig> config;
  bool completed = false;
  engine::Ref<engine::ui::Text> guideText;
  engine::Ref<engine::GameObject> riverContainer;
  std::vector<engine::Ref<engine::GameObject>> ducks;
  int targetMinCount = 4;
  std::string puzzleText =
      "河里有一排小鸭，\n两只后面有两只，\n两只中间有两只，\n两只前面有两只。\n河里至少有几只小鸭"
      "？";
  std::shared_ptr<engine::Sprite> duckSprite;
  std::string sfxSuccess;
  std::string sfxFail;
  engine::Ref<engine::GameObject> board;
};

}  // namespace MathGame::Games
