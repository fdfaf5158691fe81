#pragma once
// The candy station: a press hands out a candy to drag onto a customer,
// whose patience it refills; it holds a small stock, topped up for round
// money with the refill button that shows while the stock is empty.
//
//   candy->round = &state;   // by the scene
//   if (round->canDeliverCandy()) CheckCandyDistance();   // customers
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/sidegames/restaurant/round/RoundState.h"

namespace game::sidegames::restaurant {

class CandyController : public engine::Behaviour<CandyController> {
 public:
  RoundState* round = nullptr;
  int availableCandy = 5;

  int candyPrice = 20;  // a refill of 5 costs 5 times this
  engine::Ref<engine::GameObject> candyGO;  // template, with a CandyMover
  engine::Ref<engine::GameObject> ingameCandyIcon;
  engine::Ref<engine::GameObject> availableCandyText;
  engine::Ref<engine::GameObject> buyMoreCandyBtn;
  engine::Ref<engine::GameObject> moneyText;  // template
  float delayTime = 0.25f;
  bool canCreate = true;
  bool canBuyCandy = false;
  std::shared_ptr<engine::AudioClip> itemPick, checkout;

  // A candy reached its customer.
  void UseOne();
  void managePlayerDrag();
  void updateAvailableCandies();
  void createCandy();
  engine::Routine reactivate();
  void playSfx(const std::shared_ptr<engine::AudioClip>& clip);

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void BuyMore();
};

}  // namespace game::sidegames::restaurant
