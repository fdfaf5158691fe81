/*
 * Waits 0.6 seconds after a request, made directly or by method name, and then releases the monkey
 * if it still hangs from this liana's grip.
 */
#include "game/runner/behaviours/LianaAnimationEvent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/runner/player/MonkeyController2D.h"

namespace game::runner::behaviours {

void LianaAnimationEvent::DeclareMethods(engine::MethodTable& t) {
  t.Add("OtkaciMajmuna", &LianaAnimationEvent::OtkaciMajmuna);
  t.Add("SacekajIOtkaciMajmuna", &LianaAnimationEvent::SacekajIOtkaciMajmuna);
}

void LianaAnimationEvent::Awake() {
  // Looked up once: if no tagged monkey exists at this moment, player stays null and a later
  // request ends without doing anything.
  if (auto* monkey = engine::GameObject::FindWithTag("Monkey"))
    player = monkey->GetComponent<player::MonkeyController2D>();
}

void LianaAnimationEvent::OtkaciMajmuna() { StartRoutine(SacekajIOtkaciMajmuna()); }

engine::Routine LianaAnimationEvent::SacekajIOtkaciMajmuna() {
  co_await engine::WaitForSeconds{0.6};
  // Only from this liana: the monkey may have swung on to the next one meanwhile.
  engine::Transform* grip = lijanaTarget ? lijanaTarget.Get() : transform();
  if (player && player->grabLianaTransform.Get() == grip) player->OtkaciMajmuna();
}

}  // namespace game::runner::behaviours
