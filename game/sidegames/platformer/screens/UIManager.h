#pragma once
// The knight game's HUD: three hearts and the labels of the score, the best
// score, the three currencies and the level. It follows the scene's manager.
//
//   UIManager::Instance()->SetText(0);  // "Score: 10"
//   UIManager::Instance()->ShowHeart(2, false);
#include <array>

#include "engine/core/Component.h"

namespace engine::ui {
class Text;
}

namespace game::sidegames::platformer::screens {

class UIManager : public engine::Behaviour<UIManager> {
 public:
  static UIManager* Instance();

  std::array<engine::Ref<engine::GameObject>, 3> lifeHeart;
  engine::Ref<engine::ui::Text> scoreText, bestScore, gemText, shurikenText, coinText, levelText;

  // 0 score, 1 best score, 2 gems, 3 stars, 4 coins, 5 level; others nothing.
  void SetText(int type);
  void SetCounters();  // labels 0 to 4
  void ShowHeart(int index, bool shown);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine SetAllAfterFirstFrame();
  inline static engine::Ref<UIManager> instance_;
};

}  // namespace game::sidegames::platformer::screens
