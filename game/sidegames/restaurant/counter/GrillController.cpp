/*
 * Turns the grill's flags into a lamp material on each update; ProductMover sets those flags as
 * its ingredient warms, burns or leaves.
 */
#include "game/sidegames/restaurant/counter/GrillController.h"

#include "engine/render/SpriteRenderer.h"
#include "game/sidegames/restaurant/look/RestaurantLook.h"
#include "game/sidegames/restaurant/look/RestaurantSound.h"

namespace game::sidegames::restaurant {

void GrillController::Start() { ShowLamp(0); }

// Warm wins if both flags are set. While something is still cooking neither is, so the lamp shows
// entry 0.
void GrillController::Update() { ShowLamp(isWarm ? 1 : isOverburned ? 2 : 0); }

void GrillController::ShowLamp(int index) {
  if (!lightGO || index >= int(statusMat.size())) return;
  if (auto* r = lightGO->GetComponent<engine::SpriteRenderer>())
    if (r->sharedMaterial() != statusMat[index]) RestaurantLook::Apply(*r, statusMat[index]);
}

void GrillController::playSfx(const std::shared_ptr<engine::AudioClip>& clip) {
  RestaurantSound::PlayIfSilent(*gameObject(), clip);
}

}  // namespace game::sidegames::restaurant
