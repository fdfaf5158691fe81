#pragma once
// Steps the audio sources of one engine once per frame, in the input phase,
// with the frame's real delta, and keeps the record of the last plays
// (bounded, so a long play does not grow it).
//
//   auto& audio = engine::Engine::Current().Service<engine::AudioSystem>();
//   audio.Register(source);          // AudioSource does this when enabled
//   const auto& plays = audio.plays();
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/core/EngineService.h"

namespace engine {

class AudioSystem : public EngineService {
 public:
  AudioSystem() { AudioListener::Install(); }

  void Register(AudioSource* source);
  // Enough for any test to read what one step played; older plays drop off.
  static constexpr std::size_t kMaxPlays = 1024;

  void Record(AudioPlay play);
  const AudioPlays& plays() const { return plays_; }
  void ClearPlays() { plays_.clear(); }

  void OnInput() override;

 private:
  std::vector<Ref<AudioSource>> sources_;
  AudioPlays plays_;
};

}  // namespace engine
