#pragma once
// Steps the audio sources of one engine once per frame, in the input phase,
// with the frame's real delta, and keeps the record of plays.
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
  void Record(AudioPlay play) { plays_.push_back(std::move(play)); }
  const std::vector<AudioPlay>& plays() const { return plays_; }
  void ClearPlays() { plays_.clear(); }

  void OnInput() override;

 private:
  std::vector<Ref<AudioSource>> sources_;
  std::vector<AudioPlay> plays_;
};

}  // namespace engine
