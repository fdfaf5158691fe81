#pragma once
// The restaurant's road as a child plays it, by taps and drags on what the
// screens show: from the hub to the learning-materials cards, the
// restaurant's card, its menu and career level 1; the customers served from
// their bubbles (the ingredients taken from their bins, the patty grilled,
// the stack carried on the plate, a drink, a coffee made on the maker, a
// candy for a customer who waits) until the goal is met; back to the menu
// with the prize; the same level lost by letting its clock run out; an add-on
// bought in the shop. Headless and window hands share it, as they share
// RoadPlayer.
//
//   game::testing::RoadPlayer road(hands);  RestaurantRoadPlayer dine(road);
//   ASSERT_TRUE(road.AgreeToPrivacy());  ASSERT_TRUE(dine.Run()) << dine.failure;
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/EngineFind.h"
#include "engine/core/Screen.h"
#include "engine/testing/InputDriver.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/sidegames/restaurant/counter/ProductMover.h"
#include "game/sidegames/restaurant/counter/SideRequestMover.h"
#include "game/sidegames/restaurant/round/CustomerController.h"
#include "game/sidegames/restaurant/round/MainGameController.h"
#include "game/testing/RoadPlayer.h"

namespace game::sidegames::restaurant::testing {

class RestaurantRoadPlayer {
 public:
  static constexpr const char* kCard = "LevelCard_15";  // 小猴餐厅 in the card table
  static constexpr int kLevelPrize = 150;                // career level 1
  static constexpr int kAddOnPrice = 150;                // the plant

  explicit RestaurantRoadPlayer(game::testing::RoadPlayer& road) : road_(road) {}

  // "<step>: why" of the step that went wrong.
  std::string failure;
  // Customers served whole (their burger and their drink).
  int served = 0;
  bool candyGiven = false, drinkGiven = false, coffeeMade = false;

  bool Run() { return OpenMenu() && WinLevelOne() && LoseLevelOne() && BuyAnAddOn(); }

  // ---- the steps ----

  bool OpenMenu() {
    Shot("hub");
    if (!road_.Tap("ButtonFacebook") || !road_.WaitForScene("All Maps Common"))
      return Failed("cards", "the learning-materials cards do not open");
    road_.RunFor(1.0);
    for (int page = 0; page < 4 && !OnScreen(kCard); ++page) {
      if (!road_.Tap("RightArrow")) return Failed("cards", "no card of the restaurant");
      road_.RunFor(1.0);
    }
    Shot("cards");
    if (!OnScreen(kCard)) return Failed("cards", "the arrows never bring the restaurant's card");
    if (!road_.Tap(kCard) || !road_.WaitForScene("Menu-dine"))
      return Failed("cards", "the restaurant's card does not open its menu");
    Shot("menu");
    return true;
  }

  bool WinLevelOne() {
    if (!OpenLevelOne("win")) return false;
    Shot("round");
    for (int guard = 0; guard < 40 && !Round()->round().gameIsFinished(); ++guard)
      if (!ServeOne()) return false;
    if (!Round()->round().gameIsFinished()) return Failed("win", "the goal is never met");
    road_.RunFor(0.5);
    Shot("won");
    if (!game::testing::RoadPlayer::Shown("EndGamePlane/End-Next")) return Failed("win", "no next-level button");
    if (engine::PlayerPrefs::GetInt("userLevelAdvance") != 1) return Failed("win", "level 1 not stored as done");
    if (engine::PlayerPrefs::GetInt("PlayerMoney") != kLevelPrize) return Failed("win", "the prize is not paid");
    if (!candyGiven || !drinkGiven) return Failed("win", "no candy or no drink was handed over");
    if (!road_.Tap("EndGamePlane/End-Menu") || !road_.WaitForScene("Menu-dine"))
      return Failed("win", "the end panel does not lead to the menu");
    Shot("menu-after-win");
    return true;
  }

  bool LoseLevelOne() {
    if (!OpenLevelOne("loss")) return false;
    if (!road_.RunUntil([] { return Round() && Round()->round().gameIsFinished(); }))
      return Failed("loss", "the clock never runs out");
    road_.RunFor(2.5);  // the time-up clip, then the loss clip
    Shot("lost");
    if (game::testing::RoadPlayer::Shown("EndGamePlane/End-Next")) return Failed("loss", "a next level after a loss");
    if (engine::PlayerPrefs::GetInt("PlayerMoney") != kLevelPrize) return Failed("loss", "a loss paid");
    if (!road_.Tap("EndGamePlane/End-Menu") || !road_.WaitForScene("Menu-dine"))
      return Failed("loss", "the end panel does not lead to the menu");
    return true;
  }

  bool BuyAnAddOn() {
    if (!road_.Tap("Button-03") || !road_.WaitForScene("Shop-dine")) return Failed("shop", "no shop");
    Shot("shop");
    if (!road_.Tap("shopItem-1")) return Failed("shop", "no add-on");
    road_.RunFor(2.0);  // the purchase, then the reload
    Shot("shop-bought");
    if (engine::PlayerPrefs::GetInt("shopItem-1") != 1 ||
        engine::PlayerPrefs::GetInt("PlayerMoney") != kLevelPrize - kAddOnPrice)
      return Failed("shop", "the add-on is not bought");
    if (!road_.Tap("BackButton") || !road_.WaitForScene("Menu-dine")) return Failed("shop", "no way back");
    return true;
  }

  // ---- the counter ----

  static MainGameController* Round() { return engine::FindObjectOfType<MainGameController>(false); }

 private:
  bool OpenLevelOne(const char* step) {
    if (!road_.Tap("Button-02") || !road_.WaitForScene("LevelSelection-dine")) return Failed(step, "no career map");
    Shot(std::string("career-map-") + step);
    if (!road_.Tap("Pages/Page1/Level1") || !road_.WaitForScene("Game-dine")) return Failed(step, "level 1 does not open");
    return true;
  }

  // Shown within the screen's width (the cards scroll in a strip).
  static bool OnScreen(const char* path) {
    if (!game::testing::RoadPlayer::Shown(path)) return false;
    const auto at = engine::testing::InputDriver::ScreenCenterOf(engine::GameObject::Find(path));
    const float x = at ? at->x : -1;
    return x > 0.1f * float(engine::Screen::width()) && x < 0.9f * float(engine::Screen::width());
  }

  // The customer seated longest who still waits for something.
  static CustomerController* Waiting() {
    CustomerController* first = nullptr;
    for (auto* c : engine::FindObjectsOfType<CustomerController>(false))
      if (c->isOnSeat && !c->isLeaving && !(c->mainOrderIsFulfilled && c->sideRequestIsFulfilled) &&
          (!first || c->creationTime < first->creationTime))
        first = c;
    return first;
  }

  bool ServeOne() {
    if (!road_.RunUntil([] { return Waiting() || Round()->round().gameIsFinished(); }))
      return Failed("win", "no customer sits down");
    CustomerController* c = Waiting();
    if (!c) return true;
    engine::Ref<engine::GameObject> who = c->gameObject();
    if (!candyGiven && !DragTo("CandyStation", who)) return Failed("win", "no candy");
    candyGiven = candyGiven || !who || c->currentCustomerPatience > 0;
    if (!c->mainOrderIsFulfilled) {
      const std::vector<int> recipe = c->productIngredientsIDs;
      for (int id : recipe)
        if (!Stack(id)) return false;
      Shot("plate");
      if (!who || !DragTo("ServerPlate", who)) return Failed("win", "the plate is not handed over");
      road_.RunFor(0.4);
    }
    if (who && c->customerSideReq >= 0 && !c->sideRequestIsFulfilled) {
      if (!Pour(c->customerSideReq, who)) return false;
      drinkGiven = true;
    }
    if (!who || c->isLeaving) ++served;
    if (served == 1) Shot("served");
    road_.RunFor(0.5);
    return true;
  }

  // Ingredient `id` of the shipped menu onto the plate; the patty by the grill.
  bool Stack(int id) {
    static const char* const kBins[] = {"", "BunBottom", "BunTop", "RawPatty", "Cheese", "Lettuce", "Tomato"};
    if (id < 1 || id > 6) return Failed("win", "an ingredient not on the menu");
    if (id != 3) return Drag(kBins[id], "ServerPlate") || Failed("win", std::string("no ") + kBins[id]);
    if (!Drag("RawPatty", "Grill")) return Failed("win", "the patty is not put on the grill");
    road_.RunFor(1.0);
    Shot("grill");
    ProductMover* patty = nullptr;
    if (!road_.RunUntil([&] { return (patty = Cooked()) != nullptr; })) return Failed("win", "the patty never cooks");
    return DragObject(patty->gameObject(), "ServerPlate") || Failed("win", "the cooked patty is not carried");
  }

  static ProductMover* Cooked() {
    for (auto* m : engine::FindObjectsOfType<ProductMover>(false))
      if (m->isProcessed && !m->isOverburned && m->gameObject()->CompareTag("ingredient")) return m;
    return nullptr;
  }
  static SideRequestMover* Made() {
    for (auto* m : engine::FindObjectsOfType<SideRequestMover>(false))
      if (m->isProcessed && m->gameObject()->CompareTag("sideRequest")) return m;
    return nullptr;
  }

  // Drink `k` of the shipped menu to the customer; the coffee made first.
  bool Pour(int k, const engine::Ref<engine::GameObject>& who) {
    static const char* const kDrinks[] = {"Cola", "Juice", "Coffee"};
    if (k < 0 || k > 2) return Failed("win", "a drink not on the menu");
    if (k < 2) return DragTo(kDrinks[k], who) || Failed("win", "the drink is not handed over");
    if (!Drag("Coffee", "CoffeeMaker")) return Failed("win", "the cup is not put under the maker");
    SideRequestMover* coffee = nullptr;
    if (!road_.RunUntil([&] { return (coffee = Made()) != nullptr; })) return Failed("win", "the coffee is never made");
    Shot("coffee");
    coffeeMade = true;
    return !who || DragObject(coffee->gameObject(), who.Get()) || Failed("win", "the coffee is not handed over");
  }

  bool Drag(const char* from, const char* to) {
    return DragObject(engine::GameObject::Find(from), engine::GameObject::Find(to));
  }
  bool DragTo(const char* from, const engine::Ref<engine::GameObject>& to) {
    return to && DragObject(engine::GameObject::Find(from), to.Get());
  }
  bool DragObject(engine::GameObject* from, const char* to) { return DragObject(from, engine::GameObject::Find(to)); }
  bool DragObject(engine::GameObject* from, engine::GameObject* to) {
    if (!road_.DragOnto(from, to)) return false;
    road_.RunFor(0.3);
    return true;
  }

  // Each step's screen once (the first customer's plate, not every plate).
  void Shot(const std::string& name) {
    if (!road_.onScreen || std::find(shot_.begin(), shot_.end(), name) != shot_.end()) return;
    shot_.push_back(name);
    road_.onScreen("restaurant-" + name);
  }
  bool Failed(const std::string& step, const std::string& why) {
    failure = step + ": " + why + " (scene " + game::testing::RoadPlayer::Active() + ")";
    return false;
  }

  game::testing::RoadPlayer& road_;
  std::vector<std::string> shot_;
};

}  // namespace game::sidegames::restaurant::testing
