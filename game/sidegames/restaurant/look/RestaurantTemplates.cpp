/*
 * Builds the object templates of a restaurant round from its menu. Register gives each builder
 * function a path, loads the template from it and keeps the reference in the returned struct. The
 * order matters: ingredients need the money text, and customers come after the products,
 * ingredients and drinks because their builder carries a copy of the struct as filled so far. The
 * builders hang their drawings on a root object through AddPicture.
 */
#include "game/sidegames/restaurant/look/RestaurantTemplates.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/sidegames/restaurant/counter/CandyMover.h"
#include "game/sidegames/restaurant/round/CustomerController.h"
#include "game/sidegames/restaurant/counter/ProductManager.h"
#include "game/sidegames/restaurant/counter/ProductMover.h"
#include "game/sidegames/restaurant/look/RestaurantLook.h"
#include "game/sidegames/restaurant/counter/SideRequestMover.h"
#include "game/sidegames/restaurant/look/TextMeshController.h"

namespace game::sidegames::restaurant {
namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Ref;
using engine::Vector3;

// The other orders are counted from here: food and drinks at 32, the patience bar at 33 and 34,
// the candy at 35. The customer's body at 10 stays below, the money text at 70 above.
constexpr int kBubbleOrder = 30;

// Bubble pictures are placed turned 90 degrees about x (the original's
// models lay flat); the drawing turns back to face the camera.
const Quaternion kLaidFlat = Quaternion::Euler(90, 180, 0);

// The registry takes over the builder, so the lambdas passed in capture by value and do not depend
// on Register's locals.
Ref<GameObject> Load(const std::string& path, std::function<GameObject*()> build) {
  engine::Templates::Register(path, std::move(build));
  return engine::Templates::Load(path);
}

GameObject* Ingredient(const RestaurantMenu::Ingredient& i, const Ref<GameObject>& moneyText) {
  auto* root = GameObject::Create(i.name);
  auto* mover = root->AddComponent<ProductMover>();
  mover->money3dText = moneyText;  // the "- $15" of a burnt one thrown away
  // The mover always gets three materials: raw, ready and burnt. Where the menu has no raw stage
  // or no burnt picture, the ready picture fills the gap, so no entry is left without a texture.
  const std::string raw = i.needsProcess() ? i.raw : i.picture;
  const std::string burnt = i.burnt.empty() ? i.picture : i.burnt;
  mover->beforeAfterMat = {RestaurantLook::Material(raw), RestaurantLook::Material(i.picture),
                           RestaurantLook::Material(burnt)};
  // Laid flat: the volume's y is the drawing's height on the screen.
  root->AddComponent<engine::BoxCollider>()->size = {0.55f, 0.6f, 0.1f};
  auto* picture = RestaurantTemplates::AddPicture(root, "Picture", i.picture, kBubbleOrder + 2);
  // Cancels the root's own turn once the root is placed at kLaidFlat, which leaves the drawing
  // upright.
  picture->transform()->SetLocalRotation(kLaidFlat.inverse());
  picture->transform()->SetLocalScale({0.55f, 0.55f, 1});
  return root;
}

GameObject* Product(const RestaurantMenu::Product& p) {
  auto* root = GameObject::Create(p.name);
  auto* record = root->AddComponent<ProductManager>();
  record->price = p.price;
  // Taken from the list itself, so the count and the IDs cannot disagree.
  record->totalIngredients = int(p.ingredients.size());
  record->ingredientsIDs = p.ingredients;
  auto* picture = RestaurantTemplates::AddPicture(root, "Picture", p.picture, kBubbleOrder + 2);
  // In the bubble the product is scaled (0.18, 0.1, 0.13) on its flat axes.
  picture->transform()->SetLocalRotation(kLaidFlat.inverse());
  // Dividing by the root's scale cancels it: 1.1 / 0.18 is about 6.11, and 6.11 * 0.18 gives 1.1
  // again. The drawing's height uses 0.13, the root's z scale, because the root lies flat and its
  // z runs along the screen's height.
  picture->transform()->SetLocalScale({1.1f / 0.18f, 1.1f / 0.13f, 1});
  return root;
}

GameObject* Drink(const RestaurantMenu::Drink& d) {
  auto* root = GameObject::Create(d.name);
  auto* mover = root->AddComponent<SideRequestMover>();
  // The order is fixed: entry 0 is the empty cup and entry 1 the full one, for plain drinks as
  // well.
  mover->beforeAfterMat = {RestaurantLook::Material(d.empty), RestaurantLook::Material(d.full)};
  // A plain drink is handed out full; one to be made starts as its empty cup.
  RestaurantTemplates::AddPicture(root, "Picture", d.made ? d.empty : d.full, kBubbleOrder + 2);
  root->AddComponent<engine::BoxCollider>()->size = {0.9f, 0.9f, 0.2f};
  return root;
}

GameObject* Candy() {
  auto* root = GameObject::Create("Candy");
  root->AddComponent<CandyMover>();
  root->AddComponent<engine::BoxCollider>()->size = {1, 0.6f, 0.2f};
  // Handed out turned (180, 180, 0): the drawing turns back upright.
  auto* picture = RestaurantTemplates::AddPicture(root, "Picture", "Restaurant/candy", kBubbleOrder + 5);
  picture->transform()->SetLocalRotation(Quaternion::Euler(180, 180, 0).inverse());
  picture->transform()->SetLocalScale({0.5f, 0.5f, 1});
  return root;
}

GameObject* MoneyText() {
  auto* root = GameObject::Create("MoneyText");
  auto* label = root->AddComponent<engine::TextMesh>();
  label->fontSize = 40;
  label->characterSize = 0.12f;
  label->anchor = engine::TextAnchor::MiddleCenter;
  label->alignment = engine::TextAlignment::Center;
  label->color = {0.1f, 0.55f, 0.15f, 1};
  label->sortingOrder = 70;
  root->AddComponent<TextMeshController>();
  return root;
}

GameObject* Customer(const std::string& look, const RestaurantTemplates& t) {
  auto* root = GameObject::Create("Customer_" + look);
  // The children shrink along with the root: the bubble's local height of 2.7 becomes 2.7 * 0.8 =
  // 2.16 above the customer.
  root->transform()->SetLocalScale({0.8f, 0.8f, 1});
  auto* body = root->AddComponent<engine::SpriteRenderer>();
  body->sortingOrder = 10;
  root->AddComponent<engine::AudioSource>();
  auto* c = root->AddComponent<CustomerController>();
  // The position in this list is the mood's index, so a reordering would change which picture each
  // mood shows. Entry 0, calm, is the starting look.
  for (const char* mood : {"calm", "impatient", "served", "wrong"})
    c->customerMoods.push_back(RestaurantLook::Material("Restaurant/customer_" + look + "_" + mood));
  RestaurantLook::Apply(*body, c->customerMoods[0]);
  c->availableProducts = t.products;
  c->availableIngredients = t.ingredients;
  c->availableSideReqs = t.drinks;
  c->money3dText = t.moneyText;
  c->orderIsOkSfx = engine::AudioClip::Load("Restaurant/sounds/OrderSuccess");
  c->orderIsNotOkSfx = engine::AudioClip::Load("Restaurant/sounds/Order_wrong");
  c->receivedSomethingGoodSfx = engine::AudioClip::Load("Restaurant/sounds/Received_pop");

  // The customer is turned about y: its children's local x runs mirrored.
  auto* bubble = RestaurantTemplates::AddPicture(root, "RequestBubble", "Restaurant/bubble", kBubbleOrder);
  bubble->transform()->SetLocalPosition({0, 2.7f, 0});
  c->requestBubble = bubble;
  auto* dummy = GameObject::Create("PositionDummy", bubble->transform());
  // The wanted product and drink on one side, the recipe bottom-up on the other.
  dummy->transform()->SetLocalPosition({0.45f, 0.2f, 0});
  c->positionDummy = dummy;
  for (int i = 0; i < 6; ++i) {
    auto* anchor = GameObject::Create("HelperDummy" + std::to_string(i), bubble->transform());
    // The six anchors climb in steps of 0.3, from -0.65 for the first to -0.65 + 1.5 = 0.85 for
    // the last.
    anchor->transform()->SetLocalPosition({-0.9f, -0.65f + 0.3f * i, 0});
    c->helperIngredientDummies.emplace_back(anchor);
  }
  // A standing bar: it drains from the top while its foot stays put.
  auto* bar = GameObject::Create("PatienceBar", root->transform());
  bar->transform()->SetLocalPosition({-1.25f, 0.3f, 0});
  // After this quarter turn the bar's local x points up the screen, so a change of the front's x
  // scale alters its height.
  bar->transform()->SetLocalRotation(Quaternion::Euler(0, 0, 90));
  auto* back = RestaurantTemplates::AddPicture(bar, "PatienceBarBG", "Restaurant/bar_bg", kBubbleOrder + 3);
  // The background sits a little behind the front as well as one order lower.
  back->transform()->SetLocalPosition({0, 0, 0.01f});
  auto* front = RestaurantTemplates::AddPicture(bar, "PatienceBarFG", "Restaurant/bar_fg", kBubbleOrder + 4);
  c->patienceBarBG = back;
  c->patienceBarFG = front;
  return root;
}

}  // namespace

GameObject* RestaurantTemplates::AddPicture(GameObject* parent, const std::string& name,
                                            const std::string& texture, int order) {
  // The parent must not be null; RestaurantBuild::Picture handles roots itself for that reason.
  auto* obj = GameObject::Create(name, parent->transform());
  auto* r = obj->AddComponent<engine::SpriteRenderer>();
  r->sortingOrder = order;
  if (!texture.empty()) RestaurantLook::SetTexture(*r, texture);
  return obj;
}

RestaurantTemplates RestaurantTemplates::Register(const RestaurantMenu& menu) {
  RestaurantTemplates t;
  t.menu = menu;
  // First: the ingredients carry it.
  t.moneyText = Load("Restaurant/MoneyText", [] { return MoneyText(); });
  for (const auto& i : menu.ingredients)
    t.ingredients.push_back(
        Load("Restaurant/Ingredients/" + i.name, [i, text = t.moneyText] { return Ingredient(i, text); }));
  for (const auto& p : menu.products)
    t.products.push_back(Load("Restaurant/Products/" + p.name, [p] { return Product(p); }));
  for (const auto& d : menu.drinks)
    t.drinks.push_back(Load("Restaurant/Drinks/" + d.name, [d] { return Drink(d); }));
  t.candy = Load("Restaurant/Candy", [] { return Candy(); });
  // Each builder copies the whole struct at this point, so a list filled after this loop would be
  // missing from the customers. The look is only a pointer, but it points to a string literal and
  // stays valid.
  for (const char* look : kLooks)
    t.customers.push_back(Load("Restaurant/Customers/" + std::string(look), [look, t] { return Customer(look, t); }));
  return t;
}

}  // namespace game::sidegames::restaurant
