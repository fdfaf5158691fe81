#include "engine/audio/AudioListener.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/device/Application.h"

namespace engine {
namespace {

struct Global {
  bool paused = false;
  float volume = 1;
};

Global& G() {
  static Global g;
  return g;
}

}  // namespace

void AudioListener::Install() {
  // Each engine starts at full volume, whatever an earlier one in this process left.
  G().volume = 1;
  G().paused = Application::isAudioPaused();
  Application::SetAudioPauseHandler([](bool paused) { G().paused = paused; });
}

bool AudioListener::pause() { return G().paused; }

void AudioListener::SetPause(bool paused) {
  G().paused = paused;
  Application::SetAudioPaused(paused);  // keeps the two switches one
}

float AudioListener::volume() { return G().volume; }
void AudioListener::SetVolume(float volume) { G().volume = std::clamp(volume, 0.0f, 1.0f); }

const AudioPlays& AudioListener::plays() {
  static const AudioPlays none;
  return Engine::HasCurrent() ? Engine::Current().Service<AudioSystem>().plays() : none;
}

void AudioListener::ClearPlays() {
  if (Engine::HasCurrent()) Engine::Current().Service<AudioSystem>().ClearPlays();
}

}  // namespace engine
