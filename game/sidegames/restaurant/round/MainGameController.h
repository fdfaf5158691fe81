#pragma once
// The restaurant round: seats customers, runs the clock and the texts, and
// decides the end of a career round. It owns the round's state (RoundState),
// resets it in Init and hands it to the customers it seats; the scene hands
// it to the stations.
//
//   auto* round = GameObject::Create("GameController")->AddComponent<MainGameController>();
//   round->seatPositions = {{-4, 0.8f, 0.2f}, {0, 0.8f, 0.2f}};  round->customers = {tpl};
//   plate->round = &round->round();
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "game/sidegames/restaurant/round/RoundState.h"

namespace game::sidegames::restaurant {

class MainGameController : public engine::Behaviour<MainGameController> {
 public:
  // What this round shares with its customers and stations.
  RoundState& round() { return round_; }
  const RoundState& round() const { return round_; }

  // Set by the scene.
  int freeplayGoalBallance = 10000;
  int availableTime = 0;
  std::vector<engine::Ref<engine::GameObject>> customers;  // templates
  std::vector<bool> availableSeatForCustomers;
  std::vector<engine::Vector3> seatPositions;
  std::vector<engine::Ref<engine::GameObject>> additionalItems;
  engine::Ref<engine::GameObject> endGamePlane;
  engine::Ref<engine::GameObject> endGameStatus;
  std::vector<std::string> endGameTextures;  // 0: win, 1: loss
  engine::Ref<engine::GameObject> nextButton;
  engine::Ref<engine::GameObject> moneyText, missionText, timeText;
  std::shared_ptr<engine::AudioClip> timeEndSfx, winSfx, loseSfx;

  // Round fields.
  std::string remainingTime;
  int seconds = 0;
  int minutes = 0;
  int delay = 5;
  bool canCreateNewCustomer = false;
  float nextSpawnTime = 0;
  std::vector<int> freeSeatIndex;

  void Init();
  // -1 when a seat is free, 0 when none is (or the seat array is missing).
  int monitorAvailableSeats();
  void createCustomer(int seat);
  void TrySpawnCustomer();
  void manageClock();
  void manageGuiTexts();
  void checkGameWinState();
  void saveCareerProgress();
  void playNormalSfx(const std::shared_ptr<engine::AudioClip>& clip);

  engine::Routine SpawnLoop();
  engine::Routine Heartbeat();
  engine::Routine reactiveCustomerCreation();

  static void DeclareMethods(engine::MethodTable& t);
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine StartRound();
  engine::Routine PlayLoseAfter(double seconds);
  RoundState round_;
  bool roundStarted_ = false;  // false when the mode was unknown
  bool freeplayGoalMet_ = false;
  std::string lastFreeSeatLog_;
  std::string lastArmedCheck_;
  double clockRemaining_ = 0;  // career: seconds left, unrounded

  static int CustomerCount();
  bool HasFreeSeat();
  int RandomFreeSeat() const;
  void RunArmedSpawn();
  void RunFallbackSpawn();
  void EndCareerRound(bool won);
  void ShowPicture(const engine::GameObject* target, const std::string& texture);
  static void SetLabel(const engine::GameObject* holder, const std::string& text);
};

}  // namespace game::sidegames::restaurant
