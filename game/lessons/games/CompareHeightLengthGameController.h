#pragma once
// Up to five coloured bars of whole units lie one above the other; the child
// taps the numbered button of the longest (or the shortest) bar.
//
//   auto game = std::make_unique<CompareHeightLengthGameController>();
//   game->Initialize(gameRoot, &level);  game->StartLevel();  // "Bar_1", "Bar_2", ...
//   // "MathGameCanvas/PickLength/Button_选第2条最长" is right with the default units
#include <memory>
#include <string>
#include <vector>

#include "game/lessons/games/PickOneGameController.h"

namespace engine {
class Sprite;
}

namespace MathGame::Games {

class CompareHeightLengthGameController : public PickOneGameController {
 public:
  static constexpr int kMaxBars = 5;

  void StartLevel() override;
  void OnPick(int index);

  // Lengths from "3;6|4,x": split on ";", "," and "|", each entry trimmed,
  // non-numbers skipped, each clamped to 1..12; 3, 5, 2 when nothing parses.
  static std::vector<int> ParseUnits(const std::string& s);
  // Every bar of the longest (or shortest) length among the first `count`.
  static std::vector<int> RightIndices(const std::vector<int>& lengths, bool shortest);
  const std::vector<int>& RightAnswers() const { return rightIndices; }

 private:
  void ReadParameters();
  void CreateBars(const std::vector<int>& lengthUnits);
  void CreateGuideAndProgressUI();

  std::string bgSpritePath;
  std::string guideText;
  std::string guideAudio;
  std::string compareTarget;
  bool alignLeft = true;
  std::vector<int> units;
  std::string barSpritePath;
  std::shared_ptr<engine::Sprite> barSprite;
  float unitWidthShare = 0.08f, barHeightShare = 0.08f;
  std::vector<int> rightIndices;
  std::vector<Choice> choices;
};

}  // namespace MathGame::Games
