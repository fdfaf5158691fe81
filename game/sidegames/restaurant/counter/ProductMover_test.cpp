// The cooking line: ingredient bins, the stack on the plate, the grill's
// cooking, keep-warm and burning, and the trash bin, worked with the mouse.
#include "game/sidegames/restaurant/counter/ProductMover.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/EngineFind.h"

#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "game/sidegames/restaurant/counter/GrillController.h"
#include "game/sidegames/restaurant/counter/IngredientsController.h"
#include "game/sidegames/restaurant/round/MainGameController.h"
#include "game/sidegames/restaurant/look/TextMeshController.h"
#include "game/sidegames/restaurant/testing/RestaurantCounter.h"

namespace game::sidegames::restaurant {
namespace {

using engine::GameObject;
using engine::Vector3;
using testing::RestaurantCounter;
using testing::RestaurantRound;

std::size_t Tagged(const char* tag) { return GameObject::FindGameObjectsWithTag(tag).size(); }

// Looks the grill up by name at each call and doesn't check the result, so a RestaurantCounter
// must be standing in the test.
GrillController* Grill() { return GameObject::Find("Grill")->GetComponent<GrillController>(); }

// Tells the lamp's look by the texture path of its material, so the tests compare it with the
// paths that BuildGrillAndTrash puts into statusMat.
std::string Lamp() {
  return GameObject::Find("Grill/Lamp")->GetComponent<engine::SpriteRenderer>()->sharedMaterial()->mainTexture;
}

// A raw patty dropped on the grill, and the routine's 3 s of cooking run.
ProductMover* CookedPatty(RestaurantCounter& k) {
  k.Drag(k.At("RawPatty"), k.At("Grill"));
  // The patty has to be found before the time runs: once cooked it is tagged "ingredient", a tag
  // the bins carry as well, and a search by tag could return a bin.
  GameObject* patty = GameObject::FindWithTag("rawIngredient");
  EXPECT_TRUE(patty);
  if (!patty) return nullptr;
  // 3.05 s is just past the 3 s of cooking, so the patty comes back cooked with about 0.05 s of
  // its keep-warm time already spent. The tests that add up seconds count from there.
  k.RunFor(3.05);
  return patty->GetComponent<ProductMover>();
}

TEST(RestaurantIngredients, PlainOnesStackOnThePlateInOrderAndAnyDroppedElsewhereIsGone) {
  RestaurantCounter k;
  k.Drag(k.At("BunBottom"), k.At("ServerPlate"));
  // Dropped 0.4 to the right and 0.2 above the plate's centre, about 0.45 away, which is still
  // within reach. The checks below show that the item then takes its place in the stack: its x is
  // the plate's own, not 0.4 beside it.
  k.Drag(k.At("Cheese"), k.At("ServerPlate") + Vector3{0.4f, 0.2f, 0});
  EXPECT_EQ(RestaurantRound::State().deliveryQueueItems(), 2);
  // The queue holds factory ids in the order of stacking: 1 for the bottom bun, then 4 for the
  // cheese.
  EXPECT_EQ(RestaurantRound::State().deliveryQueueItemsContent(), (std::vector<int>{1, 4}));
  auto stack = GameObject::FindGameObjectsWithTag("deliveryQueueItem");
  ASSERT_EQ(stack.size(), 2u);
  const Vector3 plate = k.At("ServerPlate");
  const Vector3 second = stack[1]->transform()->position();
  EXPECT_EQ(stack[1]->transform()->parent()->gameObject()->name(), "ServerPlate");
  EXPECT_NEAR(second.x, plate.x, 1e-4f);
  EXPECT_NEAR(second.y, plate.y + 0.35f, 1e-4f);
  EXPECT_NEAR(second.z, plate.z - 0.3f, 1e-4f);
  EXPECT_FALSE(stack[1]->GetComponent<ProductMover>()->enabled());

  // The point (3, 2) is more than five units from the plate at (0, -3.6), so the tomato is lost.
  // The step after it gives the item a frame to disappear before the count.
  k.Drag(k.At("Tomato"), {3, 2, 0});
  k.Step();
  EXPECT_EQ(Tagged("deliveryQueueItem"), 2u);
  EXPECT_EQ(RestaurantRound::State().deliveryQueueItems(), 2);
}

TEST(RestaurantIngredients, AFingerDragsThemAsTheMouseDoes) {
  RestaurantCounter k;
  // A second driver on the same harness: the touch goes through the same stations and frames as
  // the mouse of the other tests.
  engine::testing::InputDriver finger(k.round.h);
  finger.Drag(k.Screen(k.At("Cheese")), k.Screen(k.At("ServerPlate")), 5, 1);
  k.Step();
  finger.Drag(k.Screen(k.At("RawPatty")), k.Screen(k.At("Grill")), 5, 1);
  k.Step();
  EXPECT_EQ(RestaurantRound::State().deliveryQueueItemsContent(), (std::vector<int>{4}));
  // The patty lies on the grill but the 3 s of cooking have not passed, so it still has its raw
  // tag.
  EXPECT_EQ(Tagged("rawIngredient"), 1u);
  EXPECT_FALSE(IngredientsController::itemIsInHand());
}

TEST(RestaurantIngredients, AQuickTapHandsOutWhatIsGoneAtOnceAndTheBinWaitsASecond) {
  RestaurantCounter k;
  auto* bin = GameObject::Find("BunTop")->GetComponent<IngredientsController>();
  k.input.Tap(k.Screen(k.At("BunTop")));
  // The item exists right after the tap and is gone one frame later, since the finger was lifted
  // away from the plate.
  EXPECT_EQ(Tagged("deliveryQueueItem"), 1u);
  k.Step();
  EXPECT_EQ(Tagged("deliveryQueueItem"), 0u);
  EXPECT_FALSE(bin->canCreate);
  // This tap falls within the bin's second of waiting, so the count stays at 0. Once that second
  // has run, canCreate is true again.
  k.input.Tap(k.Screen(k.At("BunTop")));
  EXPECT_EQ(Tagged("deliveryQueueItem"), 0u);
  k.RunFor(1.0);
  EXPECT_TRUE(bin->canCreate);
  EXPECT_EQ(RestaurantRound::State().deliveryQueueItems(), 0);
}

TEST(RestaurantIngredients, AFullPlateStopsThePlainBinsButNotTheRawOne) {
  RestaurantCounter k;
  // Six entries go straight into the round's queue without any item objects. The plate is full
  // while no object is tagged "deliveryQueueItem", so the count of 0 below can only mean that the
  // lettuce bin gave nothing.
  for (int i = 0; i < 6; ++i) RestaurantRound::State().Stack(1);
  k.Step();
  ASSERT_TRUE(RestaurantRound::State().deliveryQueueIsFull());
  k.input.Press(k.Screen(k.At("Lettuce")));
  EXPECT_EQ(Tagged("deliveryQueueItem"), 0u);
  EXPECT_FALSE(IngredientsController::itemIsInHand());
  // The button has to come up first, otherwise the drag below would not begin with a new press.
  k.input.Release();
  k.Drag(k.At("RawPatty"), k.At("Grill"));
  EXPECT_EQ(Tagged("rawIngredient"), 1u);
  EXPECT_FALSE(Grill()->isEmpty);
}

TEST(RestaurantGrill, CooksInThreeSecondsKeepsWarmFiveAndThenBurns) {
  RestaurantCounter k;
  k.Drag(k.At("RawPatty"), k.At("Grill"));
  GameObject* patty = GameObject::FindWithTag("rawIngredient");
  ASSERT_TRUE(patty);
  EXPECT_EQ(patty->name(), "Patty-RAW");
  const Vector3 grill = k.At("Grill");
  // The patty rests 0.75 above the grill's centre wherever it was let go; the tests that drop it
  // short check for the same height.
  EXPECT_NEAR(patty->transform()->position().y, grill.y + 0.75f, 1e-4f);
  auto* mover = patty->GetComponent<ProductMover>();
  // The times sit on both sides of the two limits. At 2.9 s it still cooks and at 3.05 s it is
  // cooked; 4.85 s later, at 7.9 s, it has kept warm for 4.9 of its 5 s, and at 8.05 s it is
  // burnt.
  k.RunFor(2.9);
  EXPECT_TRUE(mover->isProcessing);
  EXPECT_EQ(Lamp(), "Restaurant/lamp_idle");
  k.RunFor(0.15);
  EXPECT_TRUE(mover->isProcessed);
  EXPECT_EQ(patty->name(), "Patty");
  EXPECT_TRUE(patty->CompareTag("ingredient"));
  EXPECT_EQ(Lamp(), "Restaurant/lamp_warm");
  k.RunFor(4.85);
  EXPECT_FALSE(mover->isOverburned);
  k.RunFor(0.15);
  EXPECT_TRUE(mover->isOverburned);
  EXPECT_TRUE(patty->CompareTag("overburnedIngredient"));
  EXPECT_EQ(Lamp(), "Restaurant/lamp_burnt");
  // Burning does not free the grill: the patty occupies it until it is thrown away.
  EXPECT_FALSE(Grill()->isEmpty);
}

TEST(RestaurantGrill, WhileSomethingIsInHandACookedPattyComesNoCloserToBurning) {
  RestaurantCounter k;
  ProductMover* patty = CookedPatty(k);
  ASSERT_TRUE(patty && patty->isProcessed);
  k.RunFor(2);
  // Any carried thing counts, here a drink: the hand is shared by the stations, so itemIsInHand()
  // of the ingredient bins is true as well.
  k.input.Press(k.Screen(k.At("Cola")));
  ASSERT_TRUE(IngredientsController::itemIsInHand());
  // Together with the 2 s before, this would be well past the 5 s limit, but time with something
  // in hand is not counted.
  k.RunFor(6);
  EXPECT_FALSE(patty->isOverburned);
  k.input.Release();
  // The counted warm time is about 0.05 + 2 + 2.9 = 4.95 s, just under 5. The 0.2 s that follow
  // bring it to 5.15 and the patty burns.
  k.RunFor(2.9);
  EXPECT_FALSE(patty->isOverburned);
  k.RunFor(0.2);
  EXPECT_TRUE(patty->isOverburned);
}

TEST(RestaurantGrill, ACookedPattyCarriedToThePlateLandsAndNeverBurns) {
  RestaurantCounter k;
  ProductMover* patty = CookedPatty(k);
  ASSERT_TRUE(patty);
  k.Drag(patty->transform()->position(), {2, 0, 0});  // short of the plate: back on the grill
  EXPECT_NEAR(patty->transform()->position().y, k.At("Grill").y + 0.75f, 1e-4f);
  k.Drag(patty->transform()->position(), k.At("ServerPlate"));
  EXPECT_EQ(RestaurantRound::State().deliveryQueueItemsContent(), (std::vector<int>{3}));
  EXPECT_TRUE(patty->gameObject()->CompareTag("deliveryQueueItem"));
  EXPECT_TRUE(Grill()->isEmpty);
  // Longer than the 5 s of keeping warm, so a countdown still running after the patty reached the
  // plate would show here.
  k.RunFor(8);
  EXPECT_FALSE(patty->isOverburned);
}

TEST(RestaurantTrash, ABurntPattyDroppedShortGoesBackAndInTheBinCostsFifteenEvenIntoDebt) {
  RestaurantCounter k;
  ProductMover* patty = CookedPatty(k);
  ASSERT_TRUE(patty);
  // With the 0.05 s left over from CookedPatty this makes 5.15 s of keeping warm, past the limit
  // of 5.
  k.RunFor(5.1);
  ASSERT_TRUE(patty->isOverburned);
  // More than four units from the trash bin at (-3, -3), so the patty returns to the grill and
  // costs nothing.
  k.Drag(patty->transform()->position(), {-4.5f, 1, 0});
  ASSERT_TRUE(patty->gameObject());
  EXPECT_NEAR(patty->transform()->position().y, k.At("Grill").y + 0.75f, 1e-4f);
  EXPECT_EQ(RestaurantRound::State().totalMoneyMade(), 0);
  k.Drag(patty->transform()->position(), k.At("TrashBin"));
  k.Step();
  // The round started at 0, so the total goes below zero: the cost is taken in full and not cut
  // off at what has been earned.
  EXPECT_EQ(RestaurantRound::State().totalMoneyMade(), -15);
  const auto floating = engine::FindObjectsOfType<TextMeshController>(false);
  EXPECT_TRUE(std::any_of(floating.begin(), floating.end(),
                          [](const TextMeshController* t) { return t->myText == "- $15"; }))
      << "the cost floats up from the bin";
  EXPECT_EQ(Tagged("overburnedIngredient"), 0u);
  // Throwing the patty away resets the whole grill, its flags and its lamp, so that the next raw
  // patty can be laid on it.
  EXPECT_TRUE(Grill()->isEmpty);
  EXPECT_FALSE(Grill()->isOverburned);
  EXPECT_EQ(Lamp(), "Restaurant/lamp_idle");
}

TEST(RestaurantIngredients, ABinUnderThePausePanelHandsOutNothing) {
  RestaurantCounter k;
  k.input.PressKey(engine::KeyCode::P);
  ASSERT_EQ(engine::Time::timeScale(), 0);
  k.input.Press(k.Screen(k.At("Tomato")));
  EXPECT_EQ(Tagged("deliveryQueueItem"), 0u);
  k.input.Release();
  // The same key ends the pause. The drag after it shows that the press refused during the pause
  // left neither the hand taken nor the bin waiting.
  k.input.PressKey(engine::KeyCode::P);
  k.Drag(k.At("Tomato"), k.At("ServerPlate"));
  EXPECT_EQ(RestaurantRound::State().deliveryQueueItemsContent(), (std::vector<int>{6}));
}

// Beside the panel too: while paused nothing on the counter takes a press,
// so no round is served (and won) with the clock stopped.
TEST(RestaurantIngredients, WhilePausedNoStationBesideThePanelTakesAPress) {
  RestaurantCounter k;
  k.Drag(k.At("BunBottom"), k.At("ServerPlate"));
  // Longer than the one second a bin waits after handing out, so that wait is over before the
  // clock stops.
  k.RunFor(1.1);
  const Vector3 plate = k.At("ServerPlate");
  k.input.PressKey(engine::KeyCode::P);
  ASSERT_EQ(engine::Time::timeScale(), 0);
  // One or more of each kind that hands something out: an ingredient bin, two drinks and the
  // candy.
  for (const char* station : {"BunTop", "Cola", "Juice", "CandyStation"}) {
    SCOPED_TRACE(station);
    k.input.Press(k.Screen(k.At(station)));
    k.Step();
    EXPECT_FALSE(IngredientsController::itemIsInHand());
    k.input.Release();
    k.Step();
  }
  k.input.Press(k.Screen(plate));
  // Tries to carry the plate away during the pause; its position must stay exactly the same.
  k.input.Move(k.Screen({-6, 0.8f, 0}));
  k.Step(2);
  EXPECT_EQ(k.At("ServerPlate"), plate);
  k.input.Release();
  k.Step();
  // The one entry is the bottom bun stacked before the pause.
  EXPECT_EQ(RestaurantRound::State().deliveryQueueItems(), 1);
  EXPECT_EQ(Tagged("deliveryQueueItem"), 1u);
  EXPECT_EQ(Tagged("deliverySideRequest"), 0u);
  EXPECT_EQ(Tagged("deliveryCandy"), 0u);
}

TEST(RestaurantIngredients, AnUndefinedTagIsLoggedAndTheItemKeepsItsOwn) {
  RestaurantCounter k;
  GameObject* item = GameObject::Create("Item");
  item->SetTag("ingredient");
  // "sauce" is not in the list of defined tags, so the tag is refused before it reaches the
  // object.
  IngredientsController::SafeSetTag(*item, "sauce");
  EXPECT_TRUE(item->CompareTag("ingredient"));
  // The expected text ends at the line break; the exception's own message follows it in the log
  // and is left open here.
  EXPECT_TRUE(k.round.h.LogContains("[IngredientsController] 尝试设置未定义的Tag: sauce. 已跳过。\n",
                                    engine::LogLevel::Warning));
}

}  // namespace
}  // namespace game::sidegames::restaurant
