/*
 * Keeps a playback clock and state flags for an effect without simulating single particles. The
 * public calls set the flags, through ForEach when child systems may be included; Update then
 * feeds scaled frame time to Advance while playing, and Advance wraps or ends the clock at
 * duration.
 */
#include "engine/render/ParticleSystem.h"

#include <cmath>

#include "engine/core/Time.h"

namespace engine {

template <class Fn>
void ParticleSystem::ForEach(bool withChildren, Fn&& fn) {
  if (!withChildren) return fn(*this);
  for (auto* ps : gameObject()->GetComponentsInChildren<ParticleSystem>(true)) fn(*ps);
}

void ParticleSystem::Play(bool withChildren) {
  ForEach(withChildren, [](ParticleSystem& ps) {
    // A finished system still has its time at duration, so it must be rewound to play again.
    if (!ps.playing_ && !ps.paused_) ps.time_ = 0;
    ps.playing_ = true;
    ps.paused_ = false;
    ps.hasParticles_ = true;
  });
}

void ParticleSystem::Pause(bool withChildren) {
  ForEach(withChildren, [](ParticleSystem& ps) {
    if (!ps.playing_) return;
    ps.playing_ = false;
    ps.paused_ = true;
  });
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
  ForEach(withChildren, [clear](ParticleSystem& ps) {
    ps.playing_ = ps.paused_ = false;
    ps.time_ = 0;
    if (clear) ps.hasParticles_ = false;
  });
}

void ParticleSystem::Emit(int count) {
  if (count <= 0) return;
  emitted_ += count;
  hasParticles_ = true;
}

void ParticleSystem::Clear(bool withChildren) {
  ForEach(withChildren, [](ParticleSystem& ps) { ps.hasParticles_ = false; });
}

void ParticleSystem::Simulate(double seconds, bool withChildren, bool restart) {
  ForEach(withChildren, [seconds, restart](ParticleSystem& ps) {
    if (restart) ps.time_ = 0;
    ps.hasParticles_ = true;
    bool wasPlaying = ps.playing_;
    // Advance clears this at the end of a non-looping system: a stopped one of 5 s simulated for 6
    // stays stopped instead of becoming paused.
    ps.playing_ = true;
    ps.Advance(seconds);
    // Simulating leaves a stopped system paused at the simulated time.
    if (!wasPlaying && ps.playing_) {
      ps.playing_ = false;
      ps.paused_ = true;
    }
  });
}

void ParticleSystem::Start() {
  started_ = true;
  if (playOnAwake) Play(false);
}

void ParticleSystem::OnEnable() {
  // Before Start has run this does nothing, leaving the first play to Start.
  if (started_ && playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() { Stop(false, true); }

void ParticleSystem::Update() {
  if (!playing_) return;
  Advance((useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()) * simulationSpeed);
}

void ParticleSystem::Advance(double seconds) {
  time_ += std::max(0.0, seconds);
  // The tolerance absorbs rounding: ten steps of 0.1 add up to just under 1, yet end a one-second
  // non-looping system.
  if (time_ + 1e-9 < duration) return;
  if (loop && duration > 0) {
    time_ = std::fmod(time_, duration);
  } else {
    time_ = duration;
    playing_ = false;  // emission is over; the last particles stay until cleared
  }
}

}  // namespace engine
