// A customer's visit: the walk in, patience and moods, what it is served and
// what it pays.
#include "game/sidegames/restaurant/round/CustomerController.h"

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/sidegames/restaurant/round/MainGameController.h"
#include "game/sidegames/restaurant/counter/ProductManager.h"
#include "game/sidegames/restaurant/counter/SideRequestsController.h"
#include "game/sidegames/restaurant/look/TextMeshController.h"
#include "game/sidegames/restaurant/testing/RestaurantRound.h"

namespace game::sidegames::restaurant {
namespace {

using engine::PlayerPrefs;
using testing::RestaurantRound;

// The round's one customer, once seated, with no drink wanted.
CustomerController* SeatedCustomer(RestaurantRound& r) {
  r.h.Step();
  CustomerController* c = RestaurantRound::Customers().at(0);
  // With -1 a right plate is settled inside receiveOrder. With a drink wanted the payment would
  // wait for LateUpdate, and tests that check the money at once would fail.
  c->customerSideReq = -1;
  // Five seconds is ample for a walk that takes about 5 / 3 seconds.
  EXPECT_TRUE(r.h.RunUntil([c] { return c->isOnSeat; }, 5));
  return c;
}

TEST(RestaurantCustomer, WalksToItsSeatBobbingAndWaitsThere) {
  RestaurantRound r({}, {}, 1);
  r.h.Step();
  CustomerController* c = RestaurantRound::Customers().at(0);
  EXPECT_EQ(c->gameObject()->name().rfind("Customer_", 0), 0u);
  EXPECT_FALSE(c->requestBubble->activeSelf());
  // Both start beyond the heights the walk can reach, so the first sample replaces them.
  float low = 10, high = -10;
  while (!c->isOnSeat) {
    r.h.Step();
    const float y = c->transform()->position().y;
    low = std::min(low, y), high = std::max(high, y);
    // Ends the test if the customer never sits down; without it the loop would run forever.
    ASSERT_LT(engine::Time::time(), 5);
  }
  // From x -11 at 3 units a second to the seat at x -6.
  EXPECT_NEAR(engine::Time::time(), 5.0 / 3, 0.05);
  EXPECT_GE(c->transform()->position().x, c->destination.x);
  // The walk bobs by 0.125 around 0.8 - 0.25 = 0.55, so the lowest point is 0.425 and the highest
  // 0.675.
  EXPECT_NEAR(low, 0.8f - 0.25f - 0.125f, 0.02f);
  EXPECT_NEAR(high, 0.8f - 0.25f + 0.125f, 0.02f);
  EXPECT_TRUE(c->requestBubble->activeSelf());
  EXPECT_TRUE(c->patienceBarFG->activeSelf());
  const float x = c->transform()->position().x;
  r.h.RunFor(2);
  // Compared exactly, since a seated customer must not drift at all.
  EXPECT_EQ(c->transform()->position().x, x);
}

TEST(RestaurantCustomer, PatienceDrainsOneASecondTurnsImpatientAtHalfAndRunsOutUnpaid) {
  RestaurantRound r({}, {}, 1);
  CustomerController* c = SeatedCustomer(r);
  const float start = c->currentCustomerPatience;
  // Ten seconds leave about 20 of 30, still above half, so the mood stays calm.
  r.h.RunFor(10);
  EXPECT_NEAR(start - c->currentCustomerPatience, 10, 0.05);
  EXPECT_EQ(c->moodIndex, 0);
  // At 15.1 seconds about 14.9 is left, just under half of 30, which switches the mood to 1.
  r.h.RunFor(5.1);
  EXPECT_EQ(c->moodIndex, 1);
  EXPECT_NE(c->GetComponent<engine::SpriteRenderer>()->sharedMaterial()->mainTexture.find("impatient"),
            std::string::npos);
  ASSERT_TRUE(r.h.RunUntil([c] { return c->isLeaving; }, 20));
  // Running out of patience keeps the impatient mood; 3 is set only for a wrong plate or drink.
  EXPECT_EQ(c->moodIndex, 1);
  EXPECT_FALSE(c->patienceBarFG->GetComponent<engine::SpriteRenderer>()->enabled());
  // The reference turns empty once the object is destroyed, which is how the test sees the end of
  // the walk. The plain pointer c must not be used after that.
  engine::Ref<engine::GameObject> gone = c->gameObject();
  ASSERT_TRUE(r.h.RunUntil([&] { return !gone; }, 10));
  EXPECT_EQ(RestaurantRound::State().totalMoneyMade(), 0);
  // leave() frees the seat just before it destroys the customer, so seat 0 is open again by now.
  EXPECT_TRUE(RestaurantRound::Round()->availableSeatForCustomers[0]);
}

// One row of the pay table: the patience left after the served seconds, rounded, plus the price
// and any add-ons.
struct Payment {
  float served;     // seconds after creation
  int price;
  bool allAddOns;
  int paid;
};

class RestaurantPayment : public ::testing::TestWithParam<Payment> {};

TEST_P(RestaurantPayment, PaysPatienceLeftRoundedToEvenPlusPriceAndAddOnsNeverBelowZero) {
  const Payment p = GetParam();
  RestaurantRound::Ints keys;
  if (p.allAddOns) keys = {{"shopItem-1", 1}, {"shopItem-2", 1}, {"shopItem-3", 1}};
  RestaurantRound r({}, keys, 1);
  CustomerController* c = SeatedCustomer(r);
  c->availableProducts[c->customerNeeds]->GetComponent<ProductManager>()->price = p.price;
  // Moving creationTime back makes the customer look as if it had waited this long without running
  // the clock. currentCustomerPatience stays as it is, so even 95 seconds does not send the
  // customer away before the plate comes.
  c->creationTime = float(engine::Time::time()) - p.served;
  c->receiveOrder(c->productIngredientsIDs);
  EXPECT_EQ(RestaurantRound::State().totalMoneyMade(), p.paid);
  EXPECT_EQ(c->moodIndex, 2);
  EXPECT_TRUE(c->isLeaving);
  r.h.Step();
  auto* text = engine::FindObjectOfType<TextMeshController>();
  ASSERT_TRUE(text);
  EXPECT_EQ(text->GetComponent<engine::TextMesh>()->text, "$" + std::to_string(p.paid));
}

// With 30 patience: 12.5 leaves 17.5, rounded to 18, so 118, and the add-ons bring 15 more for
// 133. 13.5 leaves 16.5, rounded to 16, so 116. 32.5 leaves -2.5, rounded to -2, so 98. 95 leaves
// -65, and with a price of 20 the sum of -45 is raised to 0.
INSTANTIATE_TEST_SUITE_P(Table, RestaurantPayment,
                         ::testing::Values(Payment{12.5f, 100, false, 118}, Payment{12.5f, 100, true, 133},
                                           Payment{13.5f, 100, false, 116}, Payment{32.5f, 100, false, 98},
                                           Payment{95, 20, false, 0}));

TEST(RestaurantCustomer, IngredientsInAnotherOrderAreWrongAndTheCustomerLeavesUnpaid) {
  RestaurantRound r({}, {}, 1);
  CustomerController* c = SeatedCustomer(r);
  std::vector<int> swapped = c->productIngredientsIDs;
  // Two ingredients are the least that can be swapped, and they also keep the shortened list below
  // from being empty.
  ASSERT_GE(swapped.size(), 2u);
  std::swap(swapped.front(), swapped.back());
  c->receiveOrder(swapped);
  EXPECT_EQ(c->moodIndex, 3);
  EXPECT_TRUE(c->isLeaving);
  r.h.Step();
  EXPECT_NE(c->GetComponent<engine::SpriteRenderer>()->sharedMaterial()->mainTexture.find("wrong"),
            std::string::npos);
  std::vector<int> shorter(c->productIngredientsIDs.begin(), c->productIngredientsIDs.end() - 1);
  // The call still goes through OrderIsIncorrect, but leave() ends at its isLeaving test.
  c->receiveOrder(shorter);  // a second wrong plate starts no second walk
  r.h.RunFor(6);
  EXPECT_EQ(RestaurantRound::State().totalMoneyMade(), 0);
}

TEST(RestaurantCustomer, WithADrinkTheRightDrinkThenTheRightPlatePaysInTheFollowingFrame) {
  RestaurantRound r({}, {}, 1);
  CustomerController* c = SeatedCustomer(r);
  // A stored request of 1 is met by the id 2, because the ids handed in count from one.
  c->customerSideReq = 1;
  c->receiveSideRequest(2);
  EXPECT_TRUE(c->sideRequestIsFulfilled);
  c->receiveOrder(c->productIngredientsIDs);
  EXPECT_TRUE(c->mainOrderIsFulfilled);
  EXPECT_FALSE(c->productImage->activeSelf());
  // receiveOrder has only set mainOrderIsFulfilled so far; the money comes from LateUpdate in the
  // step below.
  EXPECT_EQ(RestaurantRound::State().totalMoneyMade(), 0);
  r.h.Step();
  EXPECT_GT(RestaurantRound::State().totalMoneyMade(), 0);
  EXPECT_EQ(c->moodIndex, 2);
}

TEST(RestaurantCustomer, TheWrongDrinkSendsTheCustomerOff) {
  RestaurantRound r({}, {}, 1);
  CustomerController* d = SeatedCustomer(r);
  // Request 0 would be met by id 1, so id 2 is the wrong drink.
  d->customerSideReq = 0;
  d->receiveSideRequest(2);
  EXPECT_EQ(d->moodIndex, 3);
  EXPECT_TRUE(d->isLeaving);
}

TEST(RestaurantCustomer, CandyRefillsPatienceAndCalmsButDoesNotRaiseThePay) {
  RestaurantRound r({}, {}, 1);
  CustomerController* c = SeatedCustomer(r);
  // 3 is well under half of 30, so the next step turns the customer impatient and gives the candy
  // something to undo.
  c->currentCustomerPatience = 3;
  r.h.Step();
  EXPECT_EQ(c->moodIndex, 1);
  c->receiveCandy();
  EXPECT_EQ(c->currentCustomerPatience, c->customerPatience);
  EXPECT_EQ(c->patienceBarFG->transform()->localScale().x, 1);
  EXPECT_EQ(c->patienceBarFG->transform()->localPosition().x, 0);
  // receiveCandy changes the patience but not moodIndex; the mood is worked out again in the next
  // frame.
  r.h.Step();
  EXPECT_EQ(c->moodIndex, 0);
}

TEST(RestaurantCustomer, TheDraggedDrinkInRangeTintsTheCustomer) {
  RestaurantRound r({}, {}, 1);
  CustomerController* c = SeatedCustomer(r);
  // LateUpdate measures the drink only for a customer that wants one, so the request has to be 0
  // or more.
  c->customerSideReq = 0;
  auto* drink = engine::GameObject::Create("Drink");
  drink->SetTag("deliverySideRequest");
  // Starts far outside the range of 2, to show that being allowed to deliver does not by itself
  // count as close.
  drink->transform()->SetPosition({50, 0, 0});
  RestaurantRound::State().SetCanDeliverSideRequest(true);
  r.h.Step();
  EXPECT_FALSE(c->isCloseEnoughToSideRequest);
  // One unit away is inside the range of 2.
  drink->transform()->SetPosition(c->transform()->position() + engine::Vector3{1, 0, 0});
  r.h.Step();
  EXPECT_TRUE(c->isCloseEnoughToSideRequest);
  EXPECT_EQ(c->GetComponent<engine::SpriteRenderer>()->material().color.r, 0.5f);
  RestaurantRound::State().SetCanDeliverSideRequest(false);
}

TEST(RestaurantCustomer, CareerProductsComeFromTheStoredMenuAndMissingKeysMeanTheFirst) {
  {
    // The stored menu counts products from one: careerProduct_0 = 3 gives the index 2.
    RestaurantRound r({{"gameMode", "CAREER"}},
                      {{"careerAvailableTime", 60}, {"availableProducts", 1}, {"careerProduct_0", 3}}, 1);
    r.h.Step();
    EXPECT_EQ(RestaurantRound::Customers().at(0)->customerNeeds, 2);
  }
  {
    // Without menu keys the customer falls back to index 0 and must still have a real ingredient
    // list to be served.
    RestaurantRound r({{"gameMode", "CAREER"}}, {{"careerAvailableTime", 60}}, 1);
    r.h.Step();
    EXPECT_EQ(RestaurantRound::Customers().at(0)->customerNeeds, 0);
    EXPECT_FALSE(RestaurantRound::Customers().at(0)->productIngredientsIDs.empty());
  }
}

}  // namespace
}  // namespace game::sidegames::restaurant
