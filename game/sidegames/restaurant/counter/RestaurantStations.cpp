/*
 * Builds the serving counter out of plain objects: pictures with a tag, a sound source, a press
 * volume where one is wanted, and the controller that runs the station. Build reads the templates
 * and the menu and places the bins by number, while the other stations have fixed places. It
 * leaves the stations without a round; HandOver finds them by type afterwards and gives them one.
 * Build therefore has to come first, and HandOver has to run again for stations built later.
 */
#include "game/sidegames/restaurant/counter/RestaurantStations.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/core/EngineFind.h"
#include "game/sidegames/restaurant/counter/CandyController.h"
#include "game/sidegames/restaurant/counter/CoffeeMakerController.h"
#include "game/sidegames/restaurant/counter/GrillController.h"
#include "game/sidegames/restaurant/counter/IngredientsController.h"
#include "game/sidegames/restaurant/counter/PlateController.h"
#include "game/sidegames/restaurant/look/RestaurantBuild.h"
#include "game/sidegames/restaurant/look/RestaurantLook.h"
#include "game/sidegames/restaurant/look/RestaurantTexts.h"
#include "game/sidegames/restaurant/counter/SideRequestMover.h"
#include "game/sidegames/restaurant/counter/SideRequestsController.h"
#include "game/sidegames/restaurant/counter/TrashBinController.h"

namespace game::sidegames::restaurant {
namespace {

using engine::GameObject;
using engine::Vector3;

// Ingredient, candy and drink crates share the row at y = -1.45. What sits on a station takes
// kFace, one above the kBody of the station itself.
constexpr float kBinRow = -1.45f, kStationZ = -0.6f;
constexpr int kBody = 21, kFace = 22;

// Takes the bare name of the sound: "Fry" loads Restaurant/sounds/Fry.
std::shared_ptr<engine::AudioClip> Clip(const char* name) {
  return engine::AudioClip::Load(std::string("Restaurant/sounds/") + name);
}

// A station body: its drawing, a sound source and, when `size` is given, a
// volume the press ray meets.
GameObject* Station(const std::string& name, const std::string& tag, const std::string& texture, Vector3 at,
                    Vector3 size = {}) {
  GameObject* obj = RestaurantBuild::Picture(nullptr, name, texture, at, kBody);
  obj->SetTag(tag);
  obj->AddComponent<engine::AudioSource>();
  // Only the width decides. The default size is zero, so the grill and the trash bin, built
  // without one, get no volume here and do not stop the press ray on its way to what lies on them.
  if (size.x > 0) obj->AddComponent<engine::BoxCollider>()->size = size;
  return obj;
}

// A crate showing what it hands out.
GameObject* Bin(const std::string& name, const std::string& tag, const std::string& picture, float x) {
  GameObject* bin = Station(name, tag, "Restaurant/crate", {x, kBinRow, kStationZ}, {1.1f, 1, 0.2f});
  // BuildCandy looks this child up by the name "Picture", so the name has to stay the same in both
  // places.
  auto* face = RestaurantBuild::Picture(bin, "Picture", picture, {0, 0.05f, -0.01f}, kFace);
  face->transform()->SetLocalScale({0.8f, 0.8f, 1});
  return bin;
}

void BuildIngredientBins(const RestaurantTemplates& t, const RestaurantMenu& menu) {
  // Loaded once and shared by the bins of this row.
  auto pick = Clip("ItemPick_pop");
  for (const auto& i : menu.ingredients) {
    // A raw bin is named apart from its cooked ingredient, so a press on the
    // cooked one on the grill never makes the bin hand out another.
    const bool raw = i.needsProcess();
    // The place follows the id, not the order in the menu: id 1 stands at x = -8.2, id 3 at -5.8
    // and id 6 at -2.2. Ids count from 1 and must differ, or two crates would stand on one spot. A
    // step of 1.2 leaves a gap of 0.1 between press volumes 1.1 wide.
    GameObject* bin = Bin(raw ? "Raw" + i.name : i.name, "ingredient", raw ? i.raw : i.picture,
                          -8.2f + 1.2f * float(i.id - 1));
    auto* c = bin->AddComponent<IngredientsController>();
    // Each bin gets the full set of templates; factoryID says which ingredient is its own.
    c->ingredientsArray = t.ingredients;
    c->factoryID = i.id;
    c->needsProcess = raw;
    c->itemPick = pick;
  }
}

void BuildGrillAndTrash() {
  GameObject* grill = Station("Grill", "grill", "Restaurant/grill", {-6.2f, -3.1f, kStationZ});
  auto* g = grill->AddComponent<GrillController>();
  g->frySfx = Clip("Fry");
  g->readySfx = Clip("Ready_success");
  g->overburnSfx = Clip("Overburn_fail");
  // The lamp starts with the idle look, which is also the first entry of statusMat. The entries go
  // idle, warm, burnt, and their order has to be kept because they are told apart by index alone.
  g->lightGO = RestaurantBuild::Picture(grill, "Lamp", "Restaurant/lamp_idle", {0.75f, -0.1f, -0.01f}, kFace);
  for (const char* look : {"Restaurant/lamp_idle", "Restaurant/lamp_warm", "Restaurant/lamp_burnt"})
    g->statusMat.push_back(RestaurantLook::Material(look));

  GameObject* trash = Station("TrashBin", "trashbin", "Restaurant/trash_closed", {-3.0f, -3.0f, kStationZ});
  auto* bin = trash->AddComponent<TrashBinController>();
  bin->deleteSfx = Clip("Trash_Smash");
  bin->state = {"Restaurant/trash_closed", "Restaurant/trash_open"};
}

void BuildPlate(const RestaurantTemplates& t) {
  // Made without Station because the plate needs an order of its own, 40 instead of kBody, and a z
  // of -1 instead of -0.6, apart from the stations it is carried past.
  GameObject* plate = RestaurantBuild::Picture(nullptr, "ServerPlate", "Restaurant/plate", {0, -3.6f, -1}, 40);
  plate->SetTag("serverPlate");
  plate->AddComponent<engine::AudioSource>();
  // The press ray needs this volume to meet the plate.
  plate->AddComponent<engine::BoxCollider>()->size = {2.2f, 0.8f, 0.2f};
  auto* p = plate->AddComponent<PlateController>();
  p->trashSfx = Clip("Trash_Smash");
  p->money3dText = t.moneyText;
}

void BuildCandy(const RestaurantTemplates& t) {
  GameObject* station = Bin("CandyStation", "candy", "Restaurant/candy", 2.2f);
  auto* c = station->AddComponent<CandyController>();
  c->candyGO = t.candy;
  // Bin has just made this child, so the result of Find is used without a check.
  c->ingameCandyIcon = station->transform()->Find("Picture")->gameObject();
  c->availableCandyText = RestaurantBuild::Label(station, "Stock", "x5", {0.35f, -0.32f, -0.02f}, 0.07f, kFace + 1);
  // The button lies right below the candy crate, at the same x of 2.2, and starts switched off.
  // The controller gets a direct pointer, so it can switch the button on without having to search
  // for an inactive object.
  GameObject* refill = RestaurantBuild::Button(nullptr, "BuyMoreCandy", RestaurantTexts::Get("buyCandy"),
                                               {2.2f, -2.55f, kStationZ}, kFace);
  refill->transform()->SetLocalScale({0.7f, 0.7f, 1});
  refill->SetTag("buyMoreCandy");
  refill->SetActive(false);
  c->buyMoreCandyBtn = refill;
  c->moneyText = t.moneyText;
  c->itemPick = Clip("ItemPick_pop");
  c->checkout = Clip("Checkout_Coin");
}

void BuildDrinks(const RestaurantTemplates& t, const RestaurantMenu& menu) {
  auto pick = Clip("ItemPick_pop");
  for (std::size_t k = 0; k < menu.drinks.size(); ++k) {
    const auto& d = menu.drinks[k];
    // The first drink stands at x = 4.0, the second at 5.2. A drink that still has to be made
    // shows its empty cup on the crate.
    GameObject* bin = Bin(d.name, "sideRequest", d.made ? d.empty : d.full, 4.0f + 1.2f * float(k));
    auto* c = bin->AddComponent<SideRequestsController>();
    c->sideRequestsArray = t.drinks;
    // Drinks are numbered from 1 by their place in the menu, unlike ingredients, which bring their
    // own id. Reordering the menu renumbers the drinks.
    c->sideReqID = int(k) + 1;
    c->needsProcess = d.made;
    c->itemPick = pick;
    if (d.made) c->beforeAfterMat = {RestaurantLook::Material("Restaurant/crate")};
  }
  // Unlike the grill, the coffee maker gets a press volume.
  GameObject* maker = Station("CoffeeMaker", "coffeeMaker", "Restaurant/coffee_maker", {7.6f, -3.0f, kStationZ},
                              {1.6f, 2, 0.2f});
  auto* m = maker->AddComponent<CoffeeMakerController>();
  m->processSfx = Clip("Coffee_pour");
  m->lightGO = RestaurantBuild::Picture(maker, "Lamp", "Restaurant/lamp_idle", {-0.45f, 0.72f, -0.01f}, kFace);
  m->pourGO = RestaurantBuild::Picture(maker, "Pour", "Restaurant/pour", {0.24f, 0.05f, -0.01f}, kFace);
  for (const char* look : {"Restaurant/lamp_idle", "Restaurant/lamp_warm"})
    m->statusMat.push_back(RestaurantLook::Material(look));
}

}  // namespace

// The address of the round is stored, so the round must outlive the stations. The search includes
// inactive objects, so a station that is switched off gets its round too. The grill and the coffee
// maker are not given one here.
void RestaurantStations::HandOver(RoundState& round) {
  for (auto* s : engine::FindObjectsOfType<IngredientsController>(true)) s->round = &round;
  for (auto* s : engine::FindObjectsOfType<PlateController>(true)) s->round = &round;
  for (auto* s : engine::FindObjectsOfType<TrashBinController>(true)) s->round = &round;
  for (auto* s : engine::FindObjectsOfType<CandyController>(true)) s->round = &round;
  for (auto* s : engine::FindObjectsOfType<SideRequestsController>(true)) s->round = &round;
}

void RestaurantStations::Build(const RestaurantTemplates& templates) {
  const RestaurantMenu& menu = templates.menu;
  BuildIngredientBins(templates, menu);
  BuildGrillAndTrash();
  BuildPlate(templates);
  BuildCandy(templates);
  BuildDrinks(templates, menu);
}

}  // namespace game::sidegames::restaurant
