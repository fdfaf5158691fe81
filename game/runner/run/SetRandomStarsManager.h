#pragma once
// Records a finished runner level on the run manager's object: the saved
// level list or the bonus flags, the next level, the level last played in
// the world, the star count and the unlock of the next world.
//
//   auto* recorder = gameManager->AddComponent<SetRandomStarsManager>();  // beside Manage
//   manage->starsGained = 2;  Manage::points = 900;
//   recorder->GoBack();  // then StagesParser::HasSaved() is true
#include "engine/core/Component.h"
#include "game/runner/run/Manage.h"

namespace game::runner::run {

class SetRandomStarsManager : public engine::Behaviour<SetRandomStarsManager> {
 public:
  int currSet = 0;
  int currStage = 0;
  int prevoiousSetIndex = 0;
  engine::Ref<Manage> gameManager;
  bool uslovNivo = false;
  bool uslovZvezdice = false;

  // The result of the Manage beside the recorder.
  void GoBack();
  // The given result, for a run manager that keeps its own stars and points.
  void GoBack(int stars, int points);

  static void DeclareMethods(engine::MethodTable& t);
  void Start() override;

 private:
  void RecordBonusLevel();
  void RecordLevel(int stars, int points);
  void UnlockNextWorld();
  // Opens the level after flat index i when it is still locked (not past level 20).
  void OpenNextLevel(int i);
};

}  // namespace game::runner::run
