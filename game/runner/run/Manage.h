#pragma once
// The run manager on "_GameManager": the start of the run (a tap on "GO
// screen" or the Space key), the run's points and stars, the loss the monkey
// reports, and the wait for the level result to be saved before the win
// screen goes on.
//
//   Manage::points = 1250;  manager->starsGained = 3;
//   manager->BeginRun();      // what the start tap does
//   manager->StartRoutine(manager->WaitForSave());
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace game::runner::run {

class Manage : public engine::Behaviour<Manage> {
 public:
  inline static int points = 0;  // of the run that has just ended
  int starsGained = 0;           // 1..3, counted by the win screen
  bool pauseEnabled = false;
  bool pocniVreme = false;     // the run's clock is going
  bool distanceMission = false;  // the level's missions count distance
  int keepPlayingCount = 0;
  int lossReports = 0;  // keep-playing or failed screens asked for by the monkey
  // The boss's entrance in a boss stage; it sets the monkey going itself.
  std::function<void()> bossEntrance;

  // The run manager of the current run scene, if any.
  static Manage* Instance();

  // The run begins: the monkey runs, pause is allowed, "GO screen" goes away.
  void BeginRun();
  void ShowKeepPlayingScreen();
  void showFailedScreen();

  // Waits until the result is saved, then hands the win screen back its
  // buttons and clears the signal.
  engine::Routine WaitForSave();
  // Turns the win screen's buttons on again (set by the win screen).
  std::function<void()> enableWinButtons;

  static void DeclareMethods(engine::MethodTable& t);
  void Awake() override;
  void Update() override;

 private:
  inline static engine::Ref<Manage> instance;
  bool GoScreenWaiting() const;
  bool ReleasedOnGoScreen() const;
};

}  // namespace game::runner::run
