#pragma once
// The restaurant's career map ("LevelSelection-dine"): three pages of eight
// level cards side by side in one holder. It opens on the page of the next
// level to play; the arrows slide a page, a level card stores the career
// hand-over keys and starts the round, the back button goes to the menu.
// Its static progress is read by the math map too (0 until a map opened).
//
//   auto* map = obj->AddComponent<CareerMapManager>();
//   map->masterHolder = pages;  map->masterHolderX = 0;
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game::sidegames::restaurant {

class CareerMapManager : public engine::Behaviour<CareerMapManager> {
 public:
  static constexpr const char* kProgressKey = "userLevelAdvance";
  inline static int userLevelAdvance = 0;

  int currentHolderIndex = 1;  // page shown, 1..totalButtonHolders
  int totalButtonHolders = 3;
  engine::Ref<engine::GameObject> masterHolder;
  float masterHolderX = 0;  // the holder's x at rest
  float transitionAmount = 20;  // page width
  std::shared_ptr<engine::AudioClip> menuTap;
  bool canTap = true;
  float buttonAnimationSpeed = 9;

  engine::Routine tapManager();
  engine::Routine animateButton(engine::Ref<engine::GameObject> button);
  engine::Routine startHolderTransition(int dir, float speed, float amount);
  void playSfx(const std::shared_ptr<engine::AudioClip>& clip);

  void Awake() override;
  void Update() override;

 private:
  engine::Routine PlayLevel(engine::Ref<engine::GameObject> card);
  engine::Routine Back();
  void Turn(engine::GameObject* arrow, int dir);
};

}  // namespace game::sidegames::restaurant
