/*
 * Sells the add-ons and leads back to the menu. Start reads the coins and the owned add-ons from
 * storage, and Update looks for taps while canTap is set. A purchase is stored at once, and the
 * scene then reloads after a second, so the next Start shows the new state.
 */
#include "game/sidegames/restaurant/menus/ShopController.h"

#include "engine/physics3d/Collider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/sidegames/restaurant/round/RestaurantMoney.h"
#include "game/sidegames/restaurant/look/RestaurantSound.h"
#include "game/sidegames/restaurant/menus/RestaurantTaps.h"
#include "game/sidegames/restaurant/menus/ShopItemProperties.h"

namespace game::sidegames::restaurant {

void ShopController::Start() {
  availableMoney = RestaurantMoney::coins();
  if (auto* label = playerMoney ? playerMoney->GetComponent<engine::TextMesh>() : nullptr)
    label->text = "Coins: " + std::to_string(availableMoney);
  for (auto& item : totalItemsForSale) {
    auto* props = item ? item->GetComponent<ShopItemProperties>() : nullptr;
    // Only a stored 1 counts as owned; empty entries and items without properties are passed over.
    if (!props || engine::PlayerPrefs::GetInt("shopItem-" + std::to_string(props->itemIndex)) != 1) continue;
    if (auto* r = item->GetComponentInChildren<engine::SpriteRenderer>(true)) r->material().color = {0, 1, 0, 1};
    // Without its collider the tap ray no longer finds the item.
    if (auto* c = item->GetComponent<engine::Collider>()) c->SetEnabled(false);
  }
}

void ShopController::Update() {
  if (canTap) StartRoutine(tapManager());
}

engine::Routine ShopController::tapManager() {
  engine::GameObject* hit = RestaurantTaps::Tapped();
  if (!hit) co_return;
  const std::string& name = hit->name();
  if (name == "shopItem-1" || name == "shopItem-2" || name == "shopItem-3") {
    auto* props = hit->GetComponent<ShopItemProperties>();
    // The exact price is enough: 300 coins buy an add-on for 300.
    if (props && availableMoney >= props->itemPrice) StartRoutine(Buy(hit));
  } else if (name == "BackButton") {
    StartRoutine(Back(hit));
  }
}

engine::Routine ShopController::Buy(engine::Ref<engine::GameObject> item) {
  // Bought: a second tap before the reload must not charge again.
  if (auto* c = item->GetComponent<engine::Collider>()) c->SetEnabled(false);
  StartRoutine(animateButton(item));
  // Not checked here, because tapManager starts Buy only for an item with properties.
  const auto* props = item->GetComponent<ShopItemProperties>();
  // Built from the item's number, not its object name, and must match the key Start reads.
  saveName = "shopItem-" + std::to_string(props->itemIndex);
  // The purchase and the owned add-on are stored together.
  availableMoney = RestaurantMoney::Earn(-props->itemPrice, {{saveName, 1}});
  playSfx(coinsCheckout);
  co_await RestaurantTaps::LoadAfter(1.0, "");
}

engine::Routine ShopController::Back(engine::Ref<engine::GameObject> button) {
  playSfx(tapSfx);
  StartRoutine(animateButton(button));
  co_await RestaurantTaps::LoadAfter(1.0, "Menu-dine");
}

engine::Routine ShopController::animateButton(engine::Ref<engine::GameObject> button) {
  // At speed 9 each half takes about 1/9 second, so taps open again well before the one-second
  // load.
  return RestaurantTaps::Pulse(std::move(button), buttonAnimationSpeed, &canTap);
}

void ShopController::playSfx(const std::shared_ptr<engine::AudioClip>& clip) {
  RestaurantSound::PlayIfSilent(*gameObject(), clip);
}

}  // namespace game::sidegames::restaurant
