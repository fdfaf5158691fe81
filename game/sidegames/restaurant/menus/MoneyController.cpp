/*
 * Runs the coin-pack screen: shows the balance, looks for a tap each frame while canTap is true,
 * and turns the tapped object's name into coins. Buy adds them through RestaurantMoney, plays the
 * checkout sound and ends in a delayed load with an empty scene name; Back loads the menu.
 */
#include "game/sidegames/restaurant/menus/MoneyController.h"

#include "engine/core/Log.h"
#include "engine/render/TextMesh.h"
#include "game/sidegames/restaurant/round/RestaurantMoney.h"
#include "game/sidegames/restaurant/look/RestaurantSound.h"
#include "game/sidegames/restaurant/menus/RestaurantTaps.h"

namespace game::sidegames::restaurant {

// The names are those the scene builder gives its packs, and the amounts have to agree with the
// ones it shows there: 250, 600 and 1500.
int MoneyController::CoinsOf(std::string_view pack) {
  if (pack == "coinPack-1") return 250;
  if (pack == "coinPack-2") return 600;
  if (pack == "coinPack-3") return 1500;
  return 0;
}

void MoneyController::Start() {
  availableMoney = RestaurantMoney::coins();
  if (auto* label = playerMoney ? playerMoney->GetComponent<engine::TextMesh>() : nullptr)
    label->text = "Coins: " + std::to_string(availableMoney);
}

void MoneyController::Update() {
  if (canTap) StartRoutine(tapManager());
}

engine::Routine MoneyController::tapManager() {
  engine::GameObject* hit = RestaurantTaps::Tapped();
  if (!hit) co_return;
  engine::Log::Info(hit->name());
  // 0 marks a hit that is no pack, and only then is the name tried as the back button.
  if (const int coins = CoinsOf(hit->name()); coins > 0)
    StartRoutine(Buy(hit, coins));
  else if (hit->name() == "BackButton")
    StartRoutine(Back(hit));
}

engine::Routine MoneyController::Buy(engine::Ref<engine::GameObject> pack, int coins) {
  StartRoutine(animateButton(pack));
  // The coins are added before the wait, so the purchase doesn't hang on the delayed load.
  availableMoney = RestaurantMoney::Earn(coins);
  playSfx(coinsCheckout);
  co_await RestaurantTaps::LoadAfter(1.5, "");
}

engine::Routine MoneyController::Back(engine::Ref<engine::GameObject> button) {
  playSfx(tapSfx);
  StartRoutine(animateButton(button));
  co_await RestaurantTaps::LoadAfter(1.0, "Menu-dine");
}

engine::Routine MoneyController::animateButton(engine::Ref<engine::GameObject> button) {
  return RestaurantTaps::Pulse(std::move(button), buttonAnimationSpeed, &canTap);
}

void MoneyController::playSfx(const std::shared_ptr<engine::AudioClip>& clip) {
  RestaurantSound::PlayIfSilent(*gameObject(), clip);
}

}  // namespace game::sidegames::restaurant
