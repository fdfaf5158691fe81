#include "engine/audio/AudioClip.h"

#include <algorithm>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"

namespace engine {

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view path) {
  if (auto info = Resources::LoadAudioClip(path)) return FromInfo(*info);
  Log::Error("[AudioClip] Missing audio clip " + std::string(path));
  return nullptr;
}

std::shared_ptr<AudioClip> AudioClip::FromInfo(const AudioClipInfo& info) {
  auto slash = info.path.find_last_of('/');
  auto clip = Create(slash == std::string::npos ? info.path : info.path.substr(slash + 1),
                     info.length, info.channels, info.frequency);
  clip->file = info.file;
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, double length, int channels,
                                             int frequency) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(name);
  clip->length = std::max(0.0, length);
  clip->channels = std::max(1, channels);
  clip->frequency = std::max(1, frequency);
  return clip;
}

}  // namespace engine
