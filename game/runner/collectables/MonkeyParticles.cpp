/*
 * Turns method names called from the monkey model's animation clips into particle bursts, and one
 * of them into a climb message for the monkey. Most hooks go through two small helpers that skip
 * an effect that is not set, so a model may carry only some of them.
 */
#include "game/runner/collectables/MonkeyParticles.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"

namespace game::runner::collectables {

namespace {
void Emit(const engine::Ref<engine::ParticleSystem>& fx, int n) {
  if (fx) fx->Emit(n);
}
// Starts the system with its own settings, where Emit above adds a fixed number of particles at
// once.
void Play(const engine::Ref<engine::ParticleSystem>& fx) {
  if (fx) fx->Play();
}
}  // namespace

// Clips find these methods by the strings given here, so renaming one means changing the clips'
// events too.
void MonkeyParticles::DeclareMethods(engine::MethodTable& t) {
  t.Add("particleDoubleJump", &MonkeyParticles::particleDoubleJump);
  t.Add("particleDoubleJumpEffect", &MonkeyParticles::particleDoubleJumpEffect);
  t.Add("particleBlast", &MonkeyParticles::particleBlast);
  t.Add("particleDeath", &MonkeyParticles::particleDeath);
  t.Add("particleDeathDrag", &MonkeyParticles::particleDeathDrag);
  t.Add("particleHitBlast", &MonkeyParticles::particleHitBlast);
  t.Add("particleHitSmoke", &MonkeyParticles::particleHitSmoke);
  t.Add("particleGrabDust", &MonkeyParticles::particleGrabDust);
  t.Add("StartClimbing", &MonkeyParticles::StartClimbing);
}

void MonkeyParticles::particleDoubleJump() { Emit(doubleJump, 25); }
void MonkeyParticles::particleDoubleJumpEffect() { Emit(doubleJumpEffect, 1); }
void MonkeyParticles::particleBlast() { Emit(blast, 1); }
void MonkeyParticles::particleDeath() { Emit(death, 100); }
void MonkeyParticles::particleHitBlast() { Emit(hitBlast, 100); }
void MonkeyParticles::particleDeathDrag() { Play(deathDrag); }
void MonkeyParticles::particleHitSmoke() { Play(hitSmoke); }
void MonkeyParticles::particleGrabDust() { Play(grabDust); }

// The message goes to the object tagged "Monkey", wherever this component sits; without such an
// object nothing happens.
void MonkeyParticles::StartClimbing() {
  if (auto* monkey = engine::GameObject::FindWithTag("Monkey")) monkey->SendMessage("climb");
}

}  // namespace game::runner::collectables
