// Drinks: a plain one carried straight to a customer, a coffee made on the
// coffee maker and then carried, returned or lost.
#include "game/sidegames/restaurant/counter/SideRequestMover.h"

#include <gtest/gtest.h>

#include "engine/render/SpriteRenderer.h"
#include "game/sidegames/restaurant/counter/CoffeeMakerController.h"
#include "game/sidegames/restaurant/round/MainGameController.h"
#include "game/sidegames/restaurant/counter/SideRequestsController.h"
#include "game/sidegames/restaurant/testing/RestaurantCounter.h"

namespace game::sidegames::restaurant {
namespace {

using engine::GameObject;
using engine::Vector3;
using testing::RestaurantCounter;
using testing::RestaurantRound;

// Indices here count from 0, while a bin's sideReqID counts from 1.
constexpr int kCola = 0, kCoffee = 2;  // drink indices of the customer's list

CoffeeMakerController* Maker() { return GameObject::Find("CoffeeMaker")->GetComponent<CoffeeMakerController>(); }

GameObject* Pour() { return GameObject::Find("CoffeeMaker")->transform()->Find("Pour")->gameObject(); }

// A coffee dropped on the maker; null when it did not land there.
GameObject* CoffeeOnMaker(RestaurantCounter& k) {
  // The result is looked up by the raw tag: a coffee already made carries sideRequest instead, so
  // a finished one still on the maker is not returned here.
  k.Drag(k.At("Coffee"), k.At("CoffeeMaker"));
  return GameObject::FindWithTag("rawSideRequest");
}

TEST(RestaurantDrinks, APlainDrinkGoesStraightToTheCustomerWhoWantsItEvenWithAFullPlate) {
  RestaurantCounter k;
  CustomerController* c = k.Seated({1, 4, 2}, kCola);
  for (int i = 0; i < 6; ++i) RestaurantRound::State().Stack(1);
  k.Drag(k.At("Cola"), c->transform()->position());
  // The customer and the round's flag have already changed when the drag returns; the drink object
  // is looked for only after one more step.
  EXPECT_TRUE(c->sideRequestIsFulfilled);
  EXPECT_FALSE(RestaurantRound::State().canDeliverSideRequest());
  k.Step();
  EXPECT_FALSE(GameObject::FindWithTag("deliverySideRequest"));
}

TEST(RestaurantDrinks, ACustomerWhoWantsNoDrinkNeverTakesOne) {
  RestaurantCounter k;
  CustomerController* c = k.Seated({1, 4, 2}, -1);
  k.Drag(k.At("Juice"), c->transform()->position());
  // The juice is dropped exactly on the customer's position, so distance cannot be what keeps this
  // flag down.
  EXPECT_FALSE(c->isCloseEnoughToSideRequest);
  EXPECT_FALSE(c->isLeaving);
  k.Step();
  EXPECT_FALSE(GameObject::FindWithTag("deliverySideRequest"));
}

TEST(RestaurantDrinks, ACoffeeIsMadeInFiveSecondsNeverSpoilsAndASecondOneOnTheBusyMakerIsLost) {
  RestaurantCounter k;
  GameObject* coffee = CoffeeOnMaker(k);
  ASSERT_TRUE(coffee);
  const Vector3 maker = k.At("CoffeeMaker");
  // A cup being made sits at (+0.15, -0.45) from the maker; a made one that comes back sits at
  // (+0.35, -0.35), as the last test checks.
  EXPECT_NEAR(coffee->transform()->position().x, maker.x + 0.15f, 1e-4f);
  EXPECT_NEAR(coffee->transform()->position().y, maker.y - 0.45f, 1e-4f);
  EXPECT_TRUE(Maker()->isOn);
  k.Step();
  EXPECT_TRUE(Pour()->activeSelf());
  auto* mover = coffee->GetComponent<SideRequestMover>();
  // These two runs bracket the five seconds: 4.9 s is still short, and 4.9 + 0.15 = 5.05 s is past
  // it.
  k.RunFor(4.9);
  EXPECT_FALSE(mover->isProcessed);
  k.RunFor(0.15);
  EXPECT_TRUE(mover->isProcessed);
  EXPECT_TRUE(coffee->CompareTag("sideRequest"));
  // Making changes the tag and the picture but not the name, so the suffix given by the bin stays.
  EXPECT_EQ(coffee->name(), "Coffee-RAW");
  EXPECT_EQ(coffee->GetComponentInChildren<engine::SpriteRenderer>()->sharedMaterial()->mainTexture,
            "Restaurant/coffee");
  EXPECT_FALSE(Maker()->isOn);
  // The maker is off but still occupied: the made cup blocks it until somebody carries the cup
  // away.
  EXPECT_FALSE(Maker()->isEmpty);

  k.RunFor(1.1);
  // The bin's one-second cooldown is long over, so it is the occupied maker that turns this second
  // cup away. The first cup no longer has the raw tag and cannot be mistaken for it.
  EXPECT_TRUE(CoffeeOnMaker(k) == nullptr);
  k.RunFor(30);
  EXPECT_TRUE(coffee->CompareTag("sideRequest"));
  EXPECT_FALSE(Pour()->activeSelf());
}

TEST(RestaurantDrinks, AMadeCoffeeNobodyTakesGoesBackAndTheOneTakenFreesTheMaker) {
  RestaurantCounter k;
  CustomerController* c = k.Seated({1, 4, 2}, kCoffee);
  GameObject* coffee = CoffeeOnMaker(k);
  ASSERT_TRUE(coffee);
  k.RunFor(5.1);
  // This drop point is out of the customer's reach, so the cup must return to the maker with the
  // order still open.
  k.Drag(coffee->transform()->position(), {1, 2, 0});
  const Vector3 maker = k.At("CoffeeMaker");
  EXPECT_NEAR(coffee->transform()->position().x, maker.x + 0.35f, 1e-4f);
  EXPECT_NEAR(coffee->transform()->position().y, maker.y - 0.35f, 1e-4f);
  EXPECT_FALSE(c->sideRequestIsFulfilled);

  k.Drag(coffee->transform()->position(), c->transform()->position());
  EXPECT_TRUE(c->sideRequestIsFulfilled);
  // The maker is free as soon as the customer takes the cup, before the cup object itself
  // disappears.
  EXPECT_TRUE(Maker()->isEmpty);
  EXPECT_TRUE(coffee);  // gone 0.05 s later
  k.RunFor(0.1);
  EXPECT_FALSE(GameObject::FindWithTag("deliverySideRequest"));
}

}  // namespace
}  // namespace game::sidegames::restaurant
