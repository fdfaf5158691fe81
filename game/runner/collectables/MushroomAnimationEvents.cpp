/*
 * Ends the ride on a bounce mushroom: an event in the bounce clip calls in here, and the monkey
 * that Start looked up gets its physics back.
 */
#include "game/runner/collectables/MushroomAnimationEvents.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/runner/player/MonkeyController2D.h"

namespace game::runner::collectables {

void MushroomAnimationEvents::DeclareMethods(engine::MethodTable& t) {
  t.Add("ReturnFromMushroom", &MushroomAnimationEvents::ReturnFromMushroom);
}

void MushroomAnimationEvents::Start() {
  if (auto* m = engine::GameObject::FindWithTag("Monkey"))
    playerController = m->GetComponent<player::MonkeyController2D>();
}

void MushroomAnimationEvents::ReturnFromMushroom() {
  if (!playerController) return;
  if (auto* rb = playerController->GetComponent<engine::Rigidbody2D>()) {
    rb->SetBodyType(engine::RigidbodyType2D::Dynamic);
    // The clip moved the monkey by position alone, so it needs a velocity here: its running speed
    // forward and 10 downward.
    rb->SetVelocity({playerController->maxSpeedX, -10});
  }
  playerController->SlideNaDole = true;
  playerController->Glide = true;
}

}  // namespace game::runner::collectables
