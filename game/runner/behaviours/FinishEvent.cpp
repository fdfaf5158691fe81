/*
 * Reacts to a collider tagged as the monkey by switching off its own collider first, so the line
 * cannot fire again, and then telling the tagged monkey's controller to finish.
 */
#include "game/runner/behaviours/FinishEvent.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "game/runner/player/MonkeyController2D.h"

namespace game::runner::behaviours {

void FinishEvent::OnTriggerEnter2D(engine::Collider2D& other) {
  if (!other.CompareTag("Monkey")) return;
  if (auto* own = GetComponent<engine::Collider2D>()) own->SetEnabled(false);
  auto* monkey = engine::GameObject::FindWithTag("Monkey");
  if (auto* controller = monkey ? monkey->GetComponent<player::MonkeyController2D>() : nullptr)
    controller->Finish();
}

}  // namespace game::runner::behaviours
