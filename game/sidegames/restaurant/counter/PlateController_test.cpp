// The serving plate carried to a customer or the trash bin, and the candy
// station with its stock and refill.
#include "game/sidegames/restaurant/counter/PlateController.h"

#include <gtest/gtest.h>

#include "game/sidegames/restaurant/counter/CandyController.h"
#include "game/sidegames/restaurant/round/MainGameController.h"
#include "game/sidegames/restaurant/look/TextMeshController.h"
#include "game/sidegames/restaurant/counter/TrashBinController.h"
#include "game/sidegames/restaurant/testing/RestaurantCounter.h"

namespace game::sidegames::restaurant {
namespace {

using engine::GameObject;
using engine::Vector3;
using testing::RestaurantCounter;
using testing::RestaurantRound;

std::size_t Tagged(const char* tag) { return GameObject::FindGameObjectsWithTag(tag).size(); }

// The order of the names is the stacking order. Cooldown is kept per bin, so different bins can be
// used one right after the other.
void Stack(RestaurantCounter& k, std::initializer_list<const char*> bins) {
  for (const char* bin : bins) k.Drag(k.At(bin), k.At("ServerPlate"));
}

// With nothing queued the routine ends before it moves the plate. resetPosition is not reached
// either, which is why the plate is still unlocked afterwards.
TEST(RestaurantPlate, AnEmptyPlateStaysPut) {
  RestaurantCounter k;
  const Vector3 home = k.At("ServerPlate");
  k.Drag(home, {3, 1, 0});
  EXPECT_EQ(k.At("ServerPlate"), home);
  EXPECT_TRUE(RestaurantRound::State().canDeliverOrder());
}

// The ids 1, 4 and 2 stand for the bottom bun, the cheese and the top bun, so the stack matches
// the order in content and sequence.
TEST(RestaurantPlate, TheRightStackPaysAndThePlateComesHomeLockedForAQuarterSecond) {
  RestaurantCounter k;
  CustomerController* c = k.Seated({1, 4, 2});
  const Vector3 home = k.At("ServerPlate");
  Stack(k, {"BunBottom", "Cheese", "BunTop"});
  ASSERT_EQ(RestaurantRound::State().deliveryQueueItems(), 3);
  k.Drag(home, c->transform()->position());
  EXPECT_TRUE(k.round.h.LogContains("Delivery Items ID 2 = 2"));
  EXPECT_EQ(c->moodIndex, 2);
  EXPECT_GT(RestaurantRound::State().totalMoneyMade(), 100);
  EXPECT_EQ(RestaurantRound::State().deliveryQueueItems(), 0);
  EXPECT_TRUE(RestaurantRound::State().deliveryQueueItemsContent().empty());
  // The queue is cleared in the release itself, while the destroyed objects are counted only after
  // a further frame.
  k.Step();
  EXPECT_EQ(Tagged("deliveryQueueItem"), 0u);
  EXPECT_EQ(k.At("ServerPlate"), home);
  EXPECT_FALSE(RestaurantRound::State().canDeliverOrder());
  // Just past the 0.25 seconds that reactivate waits.
  k.RunFor(0.26);
  EXPECT_TRUE(RestaurantRound::State().canDeliverOrder());
}

// Whatever the layout: a plate handed over beside the bin is not also thrown away.
TEST(RestaurantPlate, ADeliveryWithTheBinInReachCostsNothing) {
  RestaurantCounter k;
  CustomerController* c = k.Seated({1, 4, 2});
  // Puts the bin 1.2 beside the customer, so that one plate position is within reach of both.
  GameObject::Find("TrashBin")->transform()->SetPosition(c->transform()->position() + Vector3{1.2f, 0, 0});
  Stack(k, {"BunBottom", "Cheese", "BunTop"});
  // Press, move and release are separate here, so the bin's reach flag can be checked while the
  // plate is still being carried.
  k.input.Press(k.Screen(k.At("ServerPlate")));
  k.input.Move(k.Screen(c->transform()->position()));
  k.Step(2);
  ASSERT_TRUE(GameObject::Find("TrashBin")->GetComponent<TrashBinController>()->isCloseEnoughToTrashbin);
  k.input.Release();
  k.Step();
  EXPECT_EQ(c->moodIndex, 2);
  // A charge at the bin would spawn a second text with a minus sign. Exactly one text, equal to
  // the money made, shows that only the payment took place.
  std::vector<std::string> shown;
  for (auto* t : engine::FindObjectsOfType<TextMeshController>()) shown.push_back(t->myText);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], "$" + std::to_string(RestaurantRound::State().totalMoneyMade()));
}

// The stack is 1, 2, 4 against a recipe of 1, 4, 2: the same ingredients in another sequence, so
// the sequence alone makes it wrong.
TEST(RestaurantPlate, AWrongStackIsStillTakenAndTheCustomerLeavesUnpaid) {
  RestaurantCounter k;
  CustomerController* c = k.Seated({1, 4, 2});
  Stack(k, {"BunBottom", "BunTop", "Cheese"});
  k.Drag(k.At("ServerPlate"), c->transform()->position());
  EXPECT_EQ(c->moodIndex, 3);
  EXPECT_TRUE(c->isLeaving);
  EXPECT_EQ(RestaurantRound::State().totalMoneyMade(), 0);
  // The plate is emptied for a wrong stack too, as the handover does not depend on how the
  // customer judges it.
  EXPECT_EQ(RestaurantRound::State().deliveryQueueItems(), 0);
}

// Two releases of one stack: the first is away from customers and bin and changes nothing but the
// lock, the second is beside the bin and clears the stack.
TEST(RestaurantPlate, DroppedAwayItKeepsItsStackAndNearTheTrashItLosesItForFifteen) {
  RestaurantCounter k;
  Stack(k, {"BunBottom", "Tomato"});
  const Vector3 home = k.At("ServerPlate");
  k.Drag(home, {3, 1, 0});
  EXPECT_EQ(k.At("ServerPlate"), home);
  EXPECT_EQ(RestaurantRound::State().deliveryQueueItems(), 2);
  EXPECT_EQ(Tagged("deliveryQueueItem"), 2u);
  EXPECT_EQ(RestaurantRound::State().totalMoneyMade(), 0);

  // Outlasts the quarter second lock left by the first release; without this wait the next press
  // would not move the plate.
  k.RunFor(0.3);
  k.input.Press(k.Screen(home));
  k.input.Move(k.Screen(k.At("TrashBin") + Vector3{1.2f, 0, 0}));
  k.Step();
  EXPECT_TRUE(GameObject::Find("TrashBin")->GetComponent<TrashBinController>()->isCloseEnoughToTrashbin);
  k.input.Release();
  k.Step();
  // The round starts from 0, so a loss of 15 takes the balance below zero.
  EXPECT_EQ(RestaurantRound::State().totalMoneyMade(), -15);
  EXPECT_EQ(RestaurantRound::State().deliveryQueueItems(), 0);
  EXPECT_EQ(Tagged("deliveryQueueItem"), 0u);
  EXPECT_EQ(k.At("ServerPlate"), home);
  auto texts = engine::FindObjectsOfType<TextMeshController>();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0]->myText, "- $15");
}

// The career settings give a time and a goal but no candy, and no object with the station's tag is
// found.
TEST(RestaurantCandy, WithoutCandyInTheLevelTheStationIsGoneForTheRound) {
  RestaurantCounter career({{"gameMode", "CAREER"}}, {{"careerAvailableTime", 60}, {"careerGoalBallance", 500}});
  EXPECT_FALSE(GameObject::FindWithTag("candy"));
}

TEST(RestaurantCandy, ACandyOnACustomerRefillsItsPatienceAndOneDroppedAwayCostsNoStock) {
  RestaurantCounter k;
  CustomerController* c = k.Seated();
  // Lowered by hand so that the refill can be told from a patience that was still full.
  c->currentCustomerPatience = 3;
  k.Drag(k.At("CandyStation"), c->transform()->position());
  k.Step();
  EXPECT_NEAR(c->currentCustomerPatience, c->customerPatience, 0.05f);
  EXPECT_EQ(c->moodIndex, 0);
  // The stock starts at 5, and UseOne is called once for the candy that found a receiver.
  EXPECT_EQ(RestaurantRound::Candy()->availableCandy, 4);
  EXPECT_FALSE(RestaurantRound::State().canDeliverCandy());
  EXPECT_FALSE(GameObject::FindWithTag("deliveryCandy"));

  // Longer than the station's delayTime of 0.25, so it can hand out a second candy.
  k.RunFor(0.3);
  // No customer is in reach at this point: the candy is destroyed without UseOne and the stock
  // stays at 4.
  k.Drag(k.At("CandyStation"), {4, -4, 0});
  k.Step();
  EXPECT_EQ(RestaurantRound::Candy()->availableCandy, 4);
  EXPECT_EQ(RestaurantRound::Label("CandyStation/Stock"), "x4");
}

// A refill of 5 at a candyPrice of 20 costs 100. With 99 the tap changes nothing, and with exactly
// 100 it fills the stock and leaves 0.
TEST(RestaurantCandy, AnEmptyStockShowsTheRefillWhichNeedsAHundred) {
  RestaurantCounter k;
  RestaurantRound::Candy()->availableCandy = 0;
  // The stock was set directly, so the station needs frames to notice it and show the button.
  k.Step(2);
  GameObject* refill = GameObject::FindWithTag("buyMoreCandy");
  ASSERT_TRUE(refill && refill->activeInHierarchy());
  k.input.Press(k.Screen(k.At("CandyStation")));  // nothing to hand out
  k.input.Release();
  EXPECT_FALSE(GameObject::FindWithTag("deliveryCandy"));
  RestaurantRound::SetMoney(99);
  k.input.Tap(k.Screen(refill->transform()->position()));
  EXPECT_EQ(RestaurantRound::Candy()->availableCandy, 0);
  RestaurantRound::SetMoney(100);
  k.input.Tap(k.Screen(refill->transform()->position()));
  EXPECT_EQ(RestaurantRound::Candy()->availableCandy, 5);
  EXPECT_EQ(RestaurantRound::State().totalMoneyMade(), 0);
  // With 5 in stock again the button has to disappear by itself.
  k.Step(2);
  EXPECT_FALSE(refill->activeSelf());
}

}  // namespace
}  // namespace game::sidegames::restaurant
