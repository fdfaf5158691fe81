#pragma once
// The run manager on "_GameManager": the run's points and stars, and the
// wait for the level result to be saved before the win screen goes on.
//
//   Manage::points = 1250;  manager->starsGained = 3;
//   recorder->GoBack();
//   manager->StartRoutine(manager->WaitForSave());
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace game::runner::run {

class Manage : public engine::Behaviour<Manage> {
 public:
  inline static int points = 0;  // of the run that has just ended
  int starsGained = 0;           // 1..3, counted by the win screen

  // The run manager of the current run scene, if any.
  static Manage* Instance();

  // Waits until the result is saved, then hands the win screen back its
  // buttons and clears the signal.
  engine::Routine WaitForSave();
  // Turns the win screen's buttons on again (set by the win screen).
  std::function<void()> enableWinButtons;

  static void DeclareMethods(engine::MethodTable& t);
  void Awake() override;

 private:
  inline static engine::Ref<Manage> instance;
};

}  // namespace game::runner::run
