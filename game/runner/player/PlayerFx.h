#pragma once
// Null-safe particle starts and stops for the player controllers: effects are
// scene data, and a level may leave any of them out.
//
//   PlayerFx::PlayIfStopped(trava);  PlayerFx::Emit(particleSkok, 20);
#include "engine/core/Object.h"
#include "engine/render/ParticleSystem.h"

namespace game::runner::player::PlayerFx {

inline void Play(const engine::Ref<engine::ParticleSystem>& fx) {
  if (fx) fx->Play();
}
inline void PlayIfStopped(const engine::Ref<engine::ParticleSystem>& fx) {
  if (fx && !fx->isPlaying()) fx->Play();
}
inline void StopIfPlaying(const engine::Ref<engine::ParticleSystem>& fx) {
  if (fx && fx->isPlaying()) fx->Stop();
}
inline void Emit(const engine::Ref<engine::ParticleSystem>& fx, int count) {
  if (fx) fx->Emit(count);
}

}  // namespace game::runner::player::PlayerFx
