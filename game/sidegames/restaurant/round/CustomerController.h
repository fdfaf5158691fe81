#pragma once
// A restaurant customer: walks in to its seat, shows what it wants in a
// bubble, waits while its patience drains, takes the plate, a drink or a
// candy dropped on it, pays when fully served and walks off to the right.
//
//   auto* c = engine::Instantiate(tpl, {-11, 0.8f, 0.2f}, rot)->GetComponent<CustomerController>();
//   c->mySeat = 2;  c->destination = seatPositions[2];
//   if (c->isCloseEnoughToDelivery) c->receiveOrder(round->deliveryQueueItemsContent());
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "game/sidegames/restaurant/round/RoundState.h"

namespace game::sidegames::restaurant {

class CustomerController : public engine::Behaviour<CustomerController> {
 public:
  // Set by the template.
  float customerPatience = 30;
  int customerNeeds = 0;
  engine::Ref<engine::GameObject> positionDummy;
  bool showProductIngredientHelpers = true;
  std::shared_ptr<engine::AudioClip> orderIsOkSfx, orderIsNotOkSfx, receivedSomethingGoodSfx;
  std::vector<std::shared_ptr<engine::Material>> customerMoods;  // calm, impatient, served, wrong
  std::vector<engine::Ref<engine::GameObject>> availableProducts;
  std::vector<engine::Ref<engine::GameObject>> availableIngredients;
  std::vector<engine::Ref<engine::GameObject>> helperIngredientDummies;
  std::vector<engine::Ref<engine::GameObject>> availableSideReqs;
  engine::Ref<engine::GameObject> patienceBarFG, patienceBarBG;
  engine::Ref<engine::GameObject> requestBubble;
  engine::Ref<engine::GameObject> money3dText;  // template
  float speed = 3;

  // Set by the round controller.
  RoundState* round = nullptr;
  int mySeat = 0;
  engine::Vector3 destination;

  // State.
  int moodIndex = 0;
  engine::Ref<engine::GameObject> gameController, deliveryPlate;
  bool isCloseEnoughToDelivery = false, isCloseEnoughToCandy = false,
       isCloseEnoughToSideRequest = false;
  std::string customerName;
  int productIngredients = 0;
  std::vector<int> productIngredientsIDs;
  float currentCustomerPatience = 30;
  bool isOnSeat = false;
  int customerSideReq = -1;
  bool sideRequestIsFulfilled = false, mainOrderIsFulfilled = false;
  bool patienceBarSliderFlag = false;
  float creationTime = 0;
  bool isLeaving = false;
  engine::Vector3 startingPosition;
  engine::Ref<engine::GameObject> productImage;
  std::vector<engine::Ref<engine::GameObject>> helperIngredients;
  engine::Ref<engine::GameObject> sideReq;
  float timeVariance = 0;
  float distanceToDelivery = 0, frameDistanceToDelivery = 0;
  float distanceToCandy = 0;
  engine::Ref<engine::GameObject> deliveryCandy;
  float distanceToSideRequest = 0, frameDistanceToSideRequest = 0;
  engine::Ref<engine::GameObject> deliverySideRequest;

  void receiveOrder(const std::vector<int>& ingredients);
  void receiveSideRequest(int id);
  void receiveCandy();

  void Init();
  engine::Routine goToSeat();
  engine::Routine patienceBar();
  engine::Routine leave();
  engine::Routine animate(float time, engine::Ref<engine::GameObject> target, float in, float out);
  void updateCustomerMood();
  void checkDistanceToDelivery();
  void checkDistanceToCandy();
  void checkDistanceToSideRequest();
  void settle();
  void orderIsCorrect();
  void OrderIsIncorrect();
  void fillCustomerPatience();
  void playSfx(const std::shared_ptr<engine::AudioClip>& clip);

  void Awake() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;

 private:
  void ChooseProduct();
  void ShowRequest();
  void Tint(bool close);
  float WalkHeight(double phase) const;
};

}  // namespace game::sidegames::restaurant
