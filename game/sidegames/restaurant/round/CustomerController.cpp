/*
 * Takes a customer from its order to its seat and through its wait. Awake resets the state, and
 * Init picks the order and draws it into the still hidden bubble. Start begins the walk; on
 * arrival goToSeat shows the bubble and raises a flag, on which Update starts the patience drain.
 * When patience reaches zero the customer leaves, and until then the mood follows the same value.
 */
#include "game/sidegames/restaurant/round/CustomerController.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/device/Application.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/sidegames/restaurant/round/MainGameController.h"
#include "game/sidegames/restaurant/counter/ProductManager.h"
#include "game/sidegames/restaurant/look/RestaurantLook.h"
#include "game/sidegames/restaurant/look/TextMeshController.h"

namespace game::sidegames::restaurant {
namespace {

using engine::GameObject;
using engine::Log;
using engine::Quaternion;
using engine::Vector3;

void Show(const engine::Ref<GameObject>& obj, bool shown) {
  if (obj) obj->SetActive(shown);
}

// Null for an empty reference as well as for a template without the component, so callers need one
// check only.
const ProductManager* ProductOf(const engine::Ref<GameObject>& tpl) {
  return tpl ? tpl->GetComponent<ProductManager>() : nullptr;
}

GameObject* PlaceInBubble(const GameObject* tpl, Vector3 at, Quaternion rotation,
                          const engine::Ref<GameObject>& bubble) {
  GameObject* obj = engine::Instantiate(tpl, at, rotation);
  // True keeps the world position and rotation the object was created with, so anchors can be
  // given in world space.
  if (bubble) obj->transform()->SetParent(bubble->transform(), true);
  return obj;
}

// The frame rate the patience drain is written against.
float TargetRate() {
  // Falls back to 50 when no positive rate is set.
  const int rate = engine::Application::targetFrameRate();
  return rate > 0 ? float(rate) : 50.f;
}

}  // namespace

void CustomerController::Awake() {
  Show(requestBubble, false);
  Show(patienceBarFG, false);
  Show(patienceBarBG, false);
  isCloseEnoughToDelivery = isCloseEnoughToCandy = isCloseEnoughToSideRequest = false;
  sideRequestIsFulfilled = mainOrderIsFulfilled = false;
  isOnSeat = isLeaving = false;
  moodIndex = 0;
  customerSideReq = -1;
  // Copied before the wait begins; customerPatience stays the full amount that the bar and the
  // mood are measured against.
  currentCustomerPatience = customerPatience;
  creationTime = float(engine::Time::time());
  // WalkHeight bobs around this height, so it is taken before the walk moves the customer.
  startingPosition = transform()->position();
  gameController = GameObject::FindWithTag("GameController");
  deliveryPlate = GameObject::FindWithTag("serverPlate");
  Init();
}

// The walk starts once the round controller has told the customer its seat.
void CustomerController::Start() { StartRoutine(goToSeat()); }

void CustomerController::Init() {
  customerName = "Customer_" + std::to_string(engine::Random::Range(100, 10000));
  gameObject()->SetName(customerName);
  ChooseProduct();
  customerSideReq = -1;
  // About seven customers in ten also want a side request; -1 stands for none.
  if (engine::Random::value() > 0.3f && !availableSideReqs.empty())
    customerSideReq = engine::Random::Range(0, int(availableSideReqs.size()));
  // ChooseProduct has made the index valid, even for an empty list. The entry may still be empty,
  // and then the customer stays without a drawn request.
  const ProductManager* product = ProductOf(availableProducts[customerNeeds]);
  if (!product) {
    Log::Error(customerName + ": the product template carries no ProductManager");
    return;
  }
  Log::Info(customerName + " would like a " + availableProducts[customerNeeds]->name() +
            " and can wait for " + engine::Strings::FormatNumber(customerPatience) + " seconds");
  if (customerSideReq >= 0 && availableSideReqs[customerSideReq])
    Log::Info(customerName + " also likes a " + availableSideReqs[customerSideReq]->name());
  productIngredients = product->totalIngredients;
  // Takes the first totalIngredients numbers but no more than the list has: three numbers with a
  // total of 5 give three, a negative total gives none.
  productIngredientsIDs.assign(product->ingredientsIDs.begin(),
                               product->ingredientsIDs.begin() +
                                   std::min<std::size_t>(product->ingredientsIDs.size(),
                                                         std::max(0, productIngredients)));
  ShowRequest();
}

void CustomerController::ChooseProduct() {
  if (availableProducts.empty()) {
    Log::Error(gameObject()->name() + ": the customer template lists no products");
    // An empty placeholder keeps index 0 valid, so Init can index the list and report the missing
    // product itself.
    availableProducts.emplace_back();
  }
  const int count = int(availableProducts.size());
  if (customerNeeds < 0 || customerNeeds >= count) {
    Log::Error(gameObject()->name() + ": product " + std::to_string(customerNeeds) +
               " is not on the menu; serving the first product");
    customerNeeds = 0;
  }
  // A nonzero choice made beforehand stands; 0 means that the product is still to be picked.
  if (customerNeeds != 0) return;
  if (engine::PlayerPrefs::GetString("gameMode") != "CAREER") {
    customerNeeds = engine::Random::Range(0, count);
    return;
  }
  // An empty range or a missing key picks the first product, never -1.
  const int k = engine::Random::Range(0, engine::PlayerPrefs::GetInt("availableProducts"));
  // Career products are stored counting from 1: a stored 2 becomes index 1. A missing key reads as
  // 0, becomes -1 and falls into the error branch below.
  const int product = engine::PlayerPrefs::GetInt("careerProduct_" + std::to_string(k)) - 1;
  if (product < 0 || product >= count) {
    Log::Error(gameObject()->name() + ": career product " + std::to_string(product + 1) +
               " is not on the menu; serving the first product");
    customerNeeds = 0;
    return;
  }
  customerNeeds = product;
}

void CustomerController::ShowRequest() {
  // Without a dummy the request is placed at the customer itself.
  const Vector3 anchor = positionDummy ? positionDummy->transform()->position() : transform()->position();
  GameObject* picture =
      PlaceInBubble(availableProducts[customerNeeds].Get(), anchor, Quaternion::Euler(90, 180, 0), requestBubble);
  picture->SetName("customerNeeds");
  picture->transform()->SetLocalScale({0.18f, 0.1f, 0.13f});
  productImage = picture;

  if (customerSideReq >= 0 && availableSideReqs[customerSideReq]) {
    GameObject* drink = PlaceInBubble(availableSideReqs[customerSideReq].Get(), anchor + Vector3{0, -0.65f, 0},
                                      Quaternion::Euler(0, 180, 0), requestBubble);
    // Makes room for the drink: the dish rises 0.4 and the drink sits 0.65 below the anchor, 1.05
    // apart.
    picture->transform()->SetPosition(picture->transform()->position() + Vector3{0, 0.4f, 0});
    drink->transform()->SetLocalScale({0.7f, 0.7f, 0.001f});
    sideReq = drink;
  }

  helperIngredients.clear();
  for (int i = 0; i < int(productIngredientsIDs.size()); ++i) {
    const int id = productIngredientsIDs[i];
    // The range checks come first, since the lookups after them would otherwise read outside the
    // lists. Ingredient numbers count from 1, so number 3 uses icon 2. A bad position loses only
    // its own icon.
    if (id < 1 || id > int(availableIngredients.size()) || i >= int(helperIngredientDummies.size()) ||
        !availableIngredients[id - 1] || !helperIngredientDummies[i]) {
      Log::Error(customerName + ": recipe position " + std::to_string(i) + " (ingredient " +
                 std::to_string(id) + ") has no icon or anchor");
      continue;
    }
    GameObject* icon = PlaceInBubble(availableIngredients[id - 1].Get(),
                                     helperIngredientDummies[i]->transform()->position(),
                                     Quaternion::Euler(90, 180, 0), requestBubble);
    icon->SetTag("ingIcon");
    icon->SetName("helperIngredient #" + std::to_string(i));
    // Hidden helpers are still created, named and listed; only their renderers are off.
    if (!showProductIngredientHelpers)
      for (auto* r : icon->GetComponentsInChildren<engine::Renderer>(true)) r->SetEnabled(false);
    helperIngredients.emplace_back(icon);
  }
}

float CustomerController::WalkHeight(double phase) const {
  return startingPosition.y - 0.25f + float(std::sin(phase * 10)) * 0.125f;
}

engine::Routine CustomerController::goToSeat() {
  // A random phase, so customers walking together do not bob in step.
  timeVariance = engine::Random::value();
  while (true) {
    Vector3 p = transform()->position();
    p.x += float(engine::Time::deltaTime()) * speed;
    p.y = WalkHeight(engine::Time::time() + timeVariance);
    transform()->SetPosition(p);
    // Checked after the move, so the customer may stop slightly past the seat. The walk goes
    // towards larger x and needs a positive speed to end.
    if (p.x >= destination.x) break;
    co_await engine::NextFrame{};
  }
  isOnSeat = true;
  // Raised only on arrival, so the walk costs no patience.
  patienceBarSliderFlag = true;
  Show(requestBubble, true);
  Show(patienceBarFG, true);
  Show(patienceBarBG, true);
}

void CustomerController::Update() {
  // patienceBar clears the flag as its first act, so later frames do not start a second drain.
  if (patienceBarSliderFlag) StartRoutine(patienceBar());
  updateCustomerMood();
}

engine::Routine CustomerController::patienceBar() {
  patienceBarSliderFlag = false;
  const float rate = TargetRate();
  while (currentCustomerPatience > 0) {
    const float step = float(engine::Time::deltaTime()) * rate;
    // At a rate of 50 this takes 1 per second, at 60 it takes 1.2.
    currentCustomerPatience -= step * 0.02f;
    if (patienceBarFG) {
      engine::Transform* bar = patienceBarFG->transform();
      Vector3 s = bar->localScale();
      // The bar shrinks by the same share as the patience: a full drain takes 1 off its scale, and
      // the line for y moves it down by 1.05 in all.
      s.x -= 0.02f / customerPatience * step;
      bar->SetLocalScale(s);
      Vector3 p = bar->position();
      p.y -= 0.021f / customerPatience * step;
      bar->SetPosition(p);
    }
    co_await engine::NextFrame{};
  }
  if (patienceBarFG)
    if (auto* r = patienceBarFG->GetComponent<engine::SpriteRenderer>()) r->SetEnabled(false);
  StartRoutine(leave());
}

void CustomerController::updateCustomerMood() {
  // The mood turns at half: with 30 in full, it is 1 from 15 down. Once the customer is leaving,
  // the mood it has is kept.
  if (!isLeaving) moodIndex = currentCustomerPatience <= customerPatience * 0.5f ? 1 : 0;
  auto* r = gameObject()->GetComponent<engine::SpriteRenderer>();
  // A mood without a picture leaves the current one in place.
  if (r && moodIndex >= 0 && moodIndex < int(customerMoods.size()))
    RestaurantLook::Apply(*r, customerMoods[moodIndex]);
}

}  // namespace game::sidegames::restaurant
