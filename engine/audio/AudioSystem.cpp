/*
 * Advances the registered sources each frame by the unscaled delta, then drops those that are gone
 * and hands the current voices to the output, if one is installed.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"

namespace engine {

void AudioSystem::Register(AudioSource* source) {
  // Sources register when enabled, which can happen repeatedly; a second entry would advance the
  // source twice a frame.
  for (auto& s : sources_)
    if (s.Get() == source) return;
  // This may run while OnInput loops over the list, so that loop goes by index: growth can
  // invalidate iterators.
  sources_.emplace_back(source);
}

void AudioSystem::Record(AudioPlay play) {
  if (plays_.size() >= kMaxPlays) plays_.pop_front();
  plays_.push_back(std::move(play));
}

void AudioSystem::OnInput() {
  const double dt = Time::unscaledDeltaTime();
  // Sources that register while others advance (PlayClipAtPoint) start next frame.
  for (std::size_t i = 0, n = sources_.size(); i < n; ++i)
    if (AudioSource* s = sources_[i].Get(); s && s->isActiveAndEnabled()) s->Advance(dt);
  std::erase_if(sources_, [](const Ref<AudioSource>& s) { return !s; });
  if (AudioOutput* output = AudioOutput::installed()) {
    std::vector<AudioVoice> voices;
    for (auto& s : sources_)
      if (AudioSource* source = s.Get(); source && source->isActiveAndEnabled())
        source->CollectVoices(voices);
    output->Sync(voices);
  }
}

}  // namespace engine
