/*
 * Builds clips from descriptors, from bytes in memory or from plain values. Load reads the
 * descriptor and hands it to FromInfo, FromEncoded starts from FromInfo as well, and both end in
 * Create, which brings the numbers into range. FromInfo then resolves the sound file; a clip
 * without one keeps its length, so playback still advances.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <filesystem>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/util/ContentFolder.h"

namespace engine {
namespace {

// The descriptor names its sound file beside itself; a name that would
// leave the content folder is refused and the clip stays silent.
std::string SoundFile(const AudioClipInfo& info) {
  if (info.file.empty()) return {};
  const std::filesystem::path relative(info.file);
  // Compared part by part, so a name such as a..b.wav passes while ../b.wav is refused.
  for (const auto& part : relative)
    if (part == "..") {
      Log::Error("[AudioClip] " + info.path + ": sound file outside the content folder: " +
                 info.file);
      return {};
    }
  if (relative.is_absolute()) {
    Log::Error("[AudioClip] " + info.path + ": sound file must be relative: " + info.file);
    return {};
  }
  // For the path sfx/pop and the file pop.wav this looks up sfx/pop.wav.
  return ContentFolder::Locate(std::filesystem::path(info.path).parent_path() / relative).string();
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view path) {
  if (auto info = Resources::LoadAudioClip(path)) return FromInfo(*info);
  Log::Error("[AudioClip] Missing audio clip " + std::string(path));
  return nullptr;
}

std::shared_ptr<AudioClip> AudioClip::FromInfo(const AudioClipInfo& info) {
  auto slash = info.path.find_last_of('/');
  // sfx/pop gives the name pop; a path without a slash is used whole.
  auto clip = Create(slash == std::string::npos ? info.path : info.path.substr(slash + 1),
                     info.length, info.channels, info.frequency);
  clip->file = SoundFile(info);
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromEncoded(const AudioClipInfo& info,
                                                  std::string encoded) {
  auto clip = FromInfo(info);
  // A resolved file takes precedence; the bytes are kept only when there is none.
  if (clip->file.empty() && !encoded.empty())
    clip->encoded = std::make_shared<const std::string>(std::move(encoded));
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, double length, int channels,
                                             int frequency) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(name);
  // A negative length becomes 0, and channels and frequency are at least 1.
  clip->length = std::max(0.0, length);
  clip->channels = std::max(1, channels);
  clip->frequency = std::max(1, frequency);
  return clip;
}

}  // namespace engine
