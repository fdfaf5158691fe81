#pragma once
// The state one restaurant round shares with its customers and stations: the
// money made, the plate's queue, the clock's whole seconds and the end. The
// round controller owns it, resets it when the round starts and hands it to
// what it seats and what the scene builds; they read it and change it only
// through the calls below.
//
//   round->ChangeMoney(pay);                       // a customer paying
//   round->ChangeMoney(-round->globalTrashLoss()); // something thrown away
//   if (!round->deliveryQueueIsFull()) round->Stack(factoryID);
//   if (round->canDeliverOrder()) checkDistanceToDelivery();
#include <string>
#include <utility>
#include <vector>

namespace game::sidegames::restaurant {

class MainGameController;

class RoundState {
 public:
  bool canUseCandy() const { return canUseCandy_; }
  const std::string& gameMode() const { return gameMode_; }
  int gameTime() const { return gameTime_; }
  int requiredBalance() const { return requiredBalance_; }
  int globalTrashLoss() const { return globalTrashLoss_; }
  // As the round saw it at the start of this frame.
  bool deliveryQueueIsFull() const { return deliveryQueueIsFull_; }
  int deliveryQueueItems() const { return int(deliveryQueueItemsContent_.size()); }
  const std::vector<int>& deliveryQueueItemsContent() const { return deliveryQueueItemsContent_; }
  int totalMoneyMade() const { return totalMoneyMade_; }
  bool gameIsFinished() const { return gameIsFinished_; }
  int maxSlotState() const { return maxSlotState_; }
  // Something is being carried towards the customers: they measure how near
  // it is (the plate, a candy, a drink).
  bool canDeliverOrder() const { return canDeliverOrder_; }
  bool canDeliverCandy() const { return canDeliverCandy_; }
  bool canDeliverSideRequest() const { return canDeliverSideRequest_; }
  void SetCanDeliverOrder(bool can) { canDeliverOrder_ = can; }
  void SetCanDeliverCandy(bool can) { canDeliverCandy_ = can; }
  void SetCanDeliverSideRequest(bool can) { canDeliverSideRequest_ = can; }

  // The one door to the round's money: customers' payments add, the plate
  // or a burnt ingredient thrown away and a candy refill take.
  void ChangeMoney(int amount) { totalMoneyMade_ += amount; }
  // An item lands on the plate.
  void Stack(int ingredientId) { deliveryQueueItemsContent_.push_back(ingredientId); }
  // The plate is handed over or thrown away.
  void EmptyPlate() { deliveryQueueItemsContent_.clear(); }

 private:
  friend class MainGameController;
  void Begin(std::string mode, int goal, bool candy, int time) {
    *this = RoundState();
    gameMode_ = std::move(mode);
    requiredBalance_ = goal;
    canUseCandy_ = candy;
    gameTime_ = time;
  }
  void SetGameTime(int seconds) { gameTime_ = seconds; }
  void Finish() { gameIsFinished_ = true; }
  void RefreshQueue() { deliveryQueueIsFull_ = deliveryQueueItems() >= maxSlotState_; }

  bool canUseCandy_ = true;
  std::string gameMode_ = "FREEPLAY";
  int gameTime_ = 0;
  int requiredBalance_ = 0;
  int globalTrashLoss_ = 15;
  bool deliveryQueueIsFull_ = false;
  std::vector<int> deliveryQueueItemsContent_;
  int totalMoneyMade_ = 0;
  bool gameIsFinished_ = false;
  int maxSlotState_ = 6;
  bool canDeliverOrder_ = true;
  bool canDeliverCandy_ = false;
  bool canDeliverSideRequest_ = false;
};

}  // namespace game::sidegames::restaurant
