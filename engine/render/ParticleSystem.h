#pragma once
// A particle effect, modelled by its playback only: playing, paused or
// stopped, its time, and whether particles are out. Advances in Update with
// game time (real time when useUnscaledTime), times simulationSpeed.
//
//   auto* fx = sparkle->GetComponent<engine::ParticleSystem>();
//   fx->Play();                    // with its child systems
//   if (!fx->isPlaying()) ...      // a non-looping system stops once `duration` has passed
#include "engine/core/Component.h"

namespace engine {

class ParticleSystem : public Behaviour<ParticleSystem> {
 public:
  // Starts over from time 0 unless already playing; a paused system resumes.
  void Play(bool withChildren = true);
  void Pause(bool withChildren = true);
  // Stops emitting; particles stay out until Clear (or clear = true).
  void Stop(bool withChildren = true, bool clear = false);
  void Clear(bool withChildren = true);
  // Moves a system by `seconds` as if it had played that long.
  void Simulate(double seconds, bool withChildren = true, bool restart = true);
  // A burst of `count` particles now, whether or not the system plays.
  void Emit(int count);
  long emittedCount() const { return emitted_; }  // particles sent out by Emit so far

  bool isPlaying() const { return playing_; }
  bool isPaused() const { return paused_; }
  bool isStopped() const { return !playing_ && !paused_; }
  bool isEmitting() const { return playing_; }
  bool hasParticles() const { return hasParticles_; }
  double time() const { return time_; }

  double duration = 5;
  bool loop = true;
  bool playOnAwake = true;
  bool useUnscaledTime = false;
  double simulationSpeed = 1;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  template <class Fn>
  void ForEach(bool withChildren, Fn&& fn);
  void Advance(double seconds);

  double time_ = 0;
  bool playing_ = false;
  bool paused_ = false;
  bool hasParticles_ = false;
  bool started_ = false;
  long emitted_ = 0;
};

}  // namespace engine
