/*
 * Builds the restaurant's scenes in code: main menu, career map, shop, coin packs and the entry
 * scene. The first four begin with Screen, which makes the camera, the wall and the object for the
 * controller, and then connect labels, sounds and cards to that controller. Object names and tags
 * matter, as the controllers tell taps apart by them. Fields are filled right after a component is
 * added, because Start methods read them.
 */
#include "game/sidegames/restaurant/menus/RestaurantMenuScenes.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Camera.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/physics3d/BoxCollider.h"
#include "game/frame/ui/FrameObjects.h"
#include "game/sidegames/HeartBeatAnimationEffect.h"
#include "game/sidegames/restaurant/menus/CareerLevelSetup.h"
#include "game/sidegames/restaurant/menus/CareerMapManager.h"
#include "game/sidegames/restaurant/menus/CoinpackProperties.h"
#include "game/sidegames/restaurant/menus/FLEntryLoader.h"
#include "game/sidegames/restaurant/menus/MenuController.h"
#include "game/sidegames/restaurant/menus/MoneyController.h"
#include "game/sidegames/restaurant/look/RestaurantBuild.h"
#include "game/sidegames/restaurant/look/RestaurantTexts.h"
#include "game/sidegames/restaurant/menus/ShopController.h"
#include "game/sidegames/restaurant/menus/ShopItemProperties.h"

namespace game::sidegames::restaurant {
namespace {

using engine::GameObject;
using engine::Vector3;
using B = RestaurantBuild;

// Drawing orders: the wall is at kBack, bars, buttons and cards at kFront, and the parts of a card
// at kFront + 1 or + 2 so that they lie over it.
constexpr int kBack = 0, kFront = 10;
const engine::Color kInk{0.2f, 0.12f, 0.05f, 1};

std::shared_ptr<engine::AudioClip> Tap() { return engine::AudioClip::Load("Restaurant/sounds/ItemPick_pop"); }
std::shared_ptr<engine::AudioClip> Checkout() { return engine::AudioClip::Load("Restaurant/sounds/Checkout_Coin"); }

// Camera, wall and the controller's holder with its sound source.
GameObject* Screen(const char* controller) {
  auto* camera = frame::CreateSceneCamera("Main Camera");
  camera->GetComponent<engine::Camera>()->SetOrthographicSize(5);
  camera->GetComponent<engine::Camera>()->SetBackgroundColor({0.98f, 0.93f, 0.82f, 1});
  B::Picture(nullptr, "Wall", "Restaurant/wall", {0, 0.6f, 2}, kBack);
  auto* holder = GameObject::Create(controller);
  // The sound source goes on the controller's own object, since the menu, map and coin-pack
  // controllers pass that object to RestaurantSound::PlayIfSilent.
  holder->AddComponent<engine::AudioSource>();
  return holder;
}

// Returns the label, not the bar's picture. Its text starts empty; the menu and coin-pack
// controllers write the balance in their Start.
GameObject* Coins() {
  auto* bar = B::Picture(nullptr, "CoinsBar", "Restaurant/coins", {5.4f, 4.1f, -1}, kFront);
  bar->transform()->SetLocalScale({0.7f, 0.7f, 1});
  return B::Label(nullptr, "PlayerMoney", "", {7.0f, 4.1f, -1}, 0.09f, kFront);
}

GameObject* BackButton() {
  // The map and coin-pack controllers match a tap against this name, and the map also finds the
  // object by it to pulse it.
  auto* back = B::Picture(nullptr, "BackButton", "WorldMaps/back", {-8.0f, 4.1f, -1}, kFront);
  back->AddComponent<engine::BoxCollider>()->size = {1.2f, 1.2f, 0.2f};
  return back;
}

GameObject* Title(const std::string& text) {
  return B::Label(nullptr, "Title", text, {0, 3.9f, -1}, 0.16f, kFront, kInk);
}

GameObject* LevelCard(GameObject* page, const RestaurantMenuScenes::Level& level, Vector3 at) {
  auto* card = B::Picture(page, "Level" + std::to_string(level.id), "Restaurant/card", at, kFront);
  // CareerMapManager starts a level on this tag, not on the card's name, so a card without it
  // would ignore taps.
  card->SetTag("levelSelectionItem");
  // CareerLevelSetup switches this collider off while the level is locked.
  card->AddComponent<engine::BoxCollider>()->size = {2.6f, 2.4f, 0.2f};
  auto* setup = card->AddComponent<CareerLevelSetup>();
  // Size and place suit an open card's number; on a locked card CareerLevelSetup moves the caption
  // down from 0.42 to 0.02 and shrinks it from 0.13 to 0.09, to fit under the padlock.
  setup->label = B::Label(card, "Caption", "", {0, 0.42f, -0.01f}, 0.13f, kFront + 1, kInk);
  setup->padlock = B::Picture(card, "Padlock", "WorldMaps/padlock", {0, 0.47f, -0.02f}, kFront + 2);
  setup->padlock->transform()->SetLocalScale({0.36f, 0.36f, 1});
  setup->padlock->SetActive(false);
  B::Label(card, "Goal", "$" + std::to_string(level.goal), {0, -0.6f, -0.01f}, 0.08f, kFront + 1, kInk);
  setup->levelID = level.id;
  setup->levelPrize = level.prize;
  setup->careerGoalBallance = level.goal;
  setup->careerAvailableTime = level.seconds;
  setup->canUseCandy = level.candy;
  setup->availableProducts = level.products;
  // Has to begin disabled: CareerLevelSetup leaves the effect alone on open cards other than the
  // next level, so those would pulse as well.
  card->AddComponent<HeartBeatAnimationEffect>()->SetEnabled(false);
  return card;
}

// Arrows have no parent, so they stay in place while the pages slide. The name has to be the one
// CareerMapManager compares with.
GameObject* Arrow(const char* name, const char* picture, float x) {
  auto* arrow = B::Picture(nullptr, name, picture, {x, -0.4f, -1}, kFront);
  arrow->AddComponent<engine::BoxCollider>()->size = {1.2f, 1.4f, 0.2f};
  return arrow;
}

void AddOn(ShopController& shop, int index, const char* picture, int price, float x) {
  auto* item = B::Picture(nullptr, "shopItem-" + std::to_string(index), "Restaurant/item_card", {x, -0.3f, -1}, kFront);
  item->AddComponent<engine::BoxCollider>()->size = {3, 3.2f, 0.2f};
  auto* look = B::Picture(item, "Picture", picture, {0, 0.35f, -0.01f}, kFront + 1);
  look->transform()->SetLocalScale({0.8f, 0.8f, 1});
  auto* props = item->AddComponent<ShopItemProperties>();
  props->itemIndex = index;
  props->itemPrice = price;
  props->priceTag = B::Label(item, "PriceTag", "", {0, -1.06f, -0.02f}, 0.09f, kFront + 2, engine::Color::white());
  // The list follows the order of the calls: BuildShop adds 1, 2 and 3, so item 1 is entry 0.
  shop.totalItemsForSale.emplace_back(item);
}

// The coins given here are only shown. What a tap adds comes from MoneyController::CoinsOf, which
// looks up the name built here, so a changed amount or a further pack needs a matching line there.
void CoinPack(int index, int coins, float price, float x) {
  auto* pack = B::Picture(nullptr, "coinPack-" + std::to_string(index), "Restaurant/item_card", {x, -0.3f, -1}, kFront);
  pack->AddComponent<engine::BoxCollider>()->size = {3, 3.2f, 0.2f};
  auto* look = B::Picture(pack, "Picture", "Restaurant/coins", {0, 0.5f, -0.01f}, kFront + 1);
  // The picture grows with the pack: 0.95 for pack 1, 1.1 for pack 2 and 1.25 for pack 3.
  const float size = 0.8f + 0.15f * float(index);
  look->transform()->SetLocalScale({size, size, 1});
  auto* props = pack->AddComponent<CoinpackProperties>();
  props->itemIndex = index;
  props->itemValue = coins;
  props->itemPrice = price;
  props->nameGo = B::Label(pack, "Name", "", {0, -0.55f, -0.02f}, 0.09f, kFront + 2, kInk);
  props->priceGo = B::Label(pack, "Price", "", {0, -1.06f, -0.02f}, 0.065f, kFront + 2, engine::Color::white());
}

}  // namespace

// Prize, goal and time rise by a fixed step per level: level 1 pays 150, asks 250 and gives 120 s,
// level 24 pays 725, asks 1975 and gives 235 s. BuildCareerMap indexes the list as three pages of
// eight, so it needs at least 24 entries.
std::vector<RestaurantMenuScenes::Level> RestaurantMenuScenes::CareerLevels() {
  std::vector<Level> levels;
  for (int id = 1; id <= 24; ++id) {
    std::vector<int> products = {1};
    // Products join at levels 4, 9 and 15, so level 10 offers {1, 2, 3}.
    if (id > 3) products.push_back(2);
    if (id > 8) products.push_back(3);
    if (id > 14) products.push_back(4);
    levels.push_back({id, 150 + 25 * (id - 1), 250 + 75 * (id - 1), 120 + 5 * (id - 1), true, products});
  }
  return levels;
}

void RestaurantMenuScenes::BuildMenu() {
  auto* menu = Screen("MenuController")->AddComponent<MenuController>();
  menu->tapSfx = Tap();
  B::Picture(nullptr, "Logo", "Restaurant/logo", {0, 2.3f, -0.5f}, kFront);
  Title(RestaurantTexts::Get("title"))->transform()->SetLocalPosition({0, 3.95f, -1});
  // The order is tied to MenuController: entry i becomes Button-0(i + 1), and the controller picks
  // the scene by that name. "shop" is entry 2, so it is Button-03, which opens Shop-dine.
  const char* captions[] = {"freePlay", "career", "shop", "coinPacks"};
  for (int i = 0; i < 4; ++i) {
    // Two columns by two rows: even i goes left and odd i right, with the first two above. i = 2
    // lands at (-1.8, -1.4).
    const Vector3 at{i % 2 == 0 ? -1.8f : 1.8f, i < 2 ? 0.1f : -1.4f, -1};
    B::Button(nullptr, "Button-0" + std::to_string(i + 1), RestaurantTexts::Get(captions[i]), at, kFront);
  }
  menu->playerMoney = Coins();
  frame::CreateBackKey();
}

void RestaurantMenuScenes::BuildCareerMap() {
  auto* map = Screen("CareerMapManager")->AddComponent<CareerMapManager>();
  map->menuTap = Tap();
  Title(RestaurantTexts::Get("career"));
  auto* holder = GameObject::Create("Pages");
  map->masterHolder = holder;
  // Slides are reckoned from this value and not from the transform, so it has to match where the
  // holder stands.
  map->masterHolderX = 0;
  const auto levels = CareerLevels();
  for (int page = 0; page < 3; ++page) {
    auto* pageObj = GameObject::Create("Page" + std::to_string(page + 1), holder->transform());
    // 20 is also the controller's default transitionAmount, so one slide brings the next page
    // exactly to the middle; the third page sits at x = 40. The two numbers have to change
    // together.
    pageObj->transform()->SetLocalPosition({20.0f * float(page), 0, -1});
    // Four columns by two rows: i = 5 is column 1 of the lower row, at (-1.7, -1.8). On the second
    // page that is levels[13], level 14.
    for (int i = 0; i < 8; ++i)
      LevelCard(pageObj, levels[page * 8 + i], {-5.1f + 3.4f * float(i % 4), i < 4 ? 1.2f : -1.8f, 0});
  }
  Arrow("ArrowPrev", "WorldMaps/arrow_left", -8.0f);
  Arrow("ArrowNext", "WorldMaps/arrow_right", 8.0f);
  BackButton();
  frame::CreateBackKey();
}

void RestaurantMenuScenes::BuildShop() {
  auto* shop = Screen("ShopController")->AddComponent<ShopController>();
  shop->tapSfx = Tap();
  shop->coinsCheckout = Checkout();
  Title(RestaurantTexts::Get("shop"));
  AddOn(*shop, 1, "Restaurant/plant", 150, -4.2f);
  AddOn(*shop, 2, "Restaurant/lamp", 300, 0);
  AddOn(*shop, 3, "Restaurant/painting", 500, 4.2f);
  shop->playerMoney = Coins();
  BackButton();
  frame::CreateBackKey();  // the back key, as the button: to the menu
}

void RestaurantMenuScenes::BuildCoinPacks() {
  auto* screen = Screen("MoneyController")->AddComponent<MoneyController>();
  screen->tapSfx = Tap();
  screen->coinsCheckout = Checkout();
  Title(RestaurantTexts::Get("coinPacks"));
  CoinPack(1, 250, 0.99f, -4.2f);
  CoinPack(2, 600, 1.99f, 0);
  CoinPack(3, 1500, 3.99f, 4.2f);
  screen->playerMoney = Coins();
  BackButton();
  frame::CreateBackKey();
}

void RestaurantMenuScenes::BuildEntry() {
  frame::CreateSceneCamera("Main Camera");
  // The loader keeps its default scene name, so this scene moves on to Menu-dine when it starts.
  GameObject::Create("RestaurantEntry")->AddComponent<Zepkit::Ferolan::FLEntryLoader>();
  frame::CreateBackKey();
}

}  // namespace game::sidegames::restaurant
