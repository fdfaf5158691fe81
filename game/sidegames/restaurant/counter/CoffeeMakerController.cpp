/*
 * Copies isOn to the lamp and the stream on each update, so code that changes the flag need not
 * touch either object.
 */
#include "game/sidegames/restaurant/counter/CoffeeMakerController.h"

#include "engine/render/SpriteRenderer.h"
#include "game/sidegames/restaurant/look/RestaurantLook.h"
#include "game/sidegames/restaurant/look/RestaurantSound.h"

namespace game::sidegames::restaurant {

void CoffeeMakerController::Start() { Show(false); }

void CoffeeMakerController::Update() { Show(isOn); }

// Called on each update, so material and active state are written only when they differ. With a
// single entry in statusMat, index 1 is out of range and the lamp keeps its look.
void CoffeeMakerController::Show(bool on) {
  const std::size_t index = on ? 1 : 0;
  if (lightGO && index < statusMat.size())
    if (auto* r = lightGO->GetComponent<engine::SpriteRenderer>(); r && r->sharedMaterial() != statusMat[index])
      RestaurantLook::Apply(*r, statusMat[index]);
  if (pourGO && pourGO->activeSelf() != on) pourGO->SetActive(on);
}

void CoffeeMakerController::playSfx() { RestaurantSound::PlayIfSilent(*gameObject(), processSfx); }

}  // namespace game::sidegames::restaurant
