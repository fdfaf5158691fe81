/*
 * Runs the main menu: shows the coin balance, looks for a tap each frame while canTap is true, and
 * opens the scene behind the tapped button. Each button's branch starts two routines side by side,
 * the pulse and Open, which plays the sound, stores the game mode and loads the scene after a
 * delay. The pulse is given the address of canTap, the flag that gates the polling.
 */
#include "game/sidegames/restaurant/menus/MenuController.h"

#include "engine/core/Time.h"
#include "engine/render/TextMesh.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/sidegames/restaurant/round/RestaurantMoney.h"
#include "game/sidegames/restaurant/look/RestaurantSound.h"
#include "game/sidegames/restaurant/menus/RestaurantTaps.h"

namespace game::sidegames::restaurant {

void MenuController::Start() {
  engine::Time::SetTimeScale(1);
  if (auto* label = playerMoney ? playerMoney->GetComponent<engine::TextMesh>() : nullptr)
    label->text = "Coins: $" + std::to_string(RestaurantMoney::coins());
}

void MenuController::Update() {
  if (canTap) StartRoutine(tapManager());
}

engine::Routine MenuController::tapManager() {
  engine::GameObject* hit = RestaurantTaps::Tapped();
  if (!hit) co_return;
  const std::string& name = hit->name();
  if (name == "Button-01") {
    StartRoutine(animateButton(hit));
    StartRoutine(Open("FREEPLAY", "Game-dine"));
  } else if (name == "Button-02") {
    StartRoutine(animateButton(hit));
    StartRoutine(Open("CAREER", "LevelSelection-dine"));
  } else if (name == "Button-03") {
    StartRoutine(animateButton(hit));
    StartRoutine(Open("", "Shop-dine"));
  } else if (name == "Button-04") {
    StartRoutine(animateButton(hit));
    StartRoutine(Open("", "BuyCoinPack-dine"));
  }
}

// The strings are taken by value so that they live in the coroutine across the wait; references to
// the caller's temporaries would dangle after the first suspension.
engine::Routine MenuController::Open(std::string mode, std::string scene) {
  playSfx(tapSfx);
  // The shop and the coin packs pass an empty mode, which leaves the stored gameMode as it was.
  if (!mode.empty()) engine::PlayerPrefs::SetString("gameMode", mode);
  co_await RestaurantTaps::LoadAfter(1.0, scene);
}

engine::Routine MenuController::animateButton(engine::Ref<engine::GameObject> button) {
  return RestaurantTaps::Pulse(std::move(button), buttonAnimationSpeed, &canTap);
}

void MenuController::playSfx(const std::shared_ptr<engine::AudioClip>& clip) {
  RestaurantSound::PlayIfSilent(*gameObject(), clip);
}

}  // namespace game::sidegames::restaurant
