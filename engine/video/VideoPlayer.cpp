/*
 * Plays a video through a backend and shows its pictures on an Image. Start opens the preset path,
 * and Update pumps the backend, uploads a new picture and passes the events on. The backend is
 * made when a control call first needs it; the getters and Update never make one. The player keeps
 * its own copy of rate, volume, mute and looping, so a new backend can be given them.
 */
#include "engine/video/VideoPlayer.h"

#include <algorithm>
#include <filesystem>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/util/ContentFolder.h"

namespace engine {

VideoPlayer::~VideoPlayer() = default;

VideoBackend* VideoPlayer::backend() {
  if (!backend_.p) {
    backend_.p = VideoBackend::Create();
    // A new backend starts with its own defaults, so the player's settings go in before any file
    // is opened.
    backend_.p->SetRate(rate_);
    backend_.p->SetVolume(volume_ * AudioListener::volume());
    backend_.p->SetMuted(muted_);
    backend_.p->SetLooping(loop_);
  }
  return backend_.p.get();
}

bool VideoPlayer::OpenVideoFromFile(const std::string& path, bool autoPlay) {
  // The check is made on the joined path, the same one that is located below. An empty name is
  // refused because it would mean the folder itself.
  const std::string inFolder = std::string(kMediaFolder) + "/" + path;
  // Paths come from scene data; they stay inside the media folder.
  if (path.empty() || !Resources::IsAllowedPath(inFolder)) {
    Log::Error("[VideoPlayer] refused video path: " + path);
    return false;
  }
  // Set only once the path is accepted: a refused one leaves the current video untouched, while a
  // file that fails to open still replaces path_.
  path_ = path;
  // Absolute: a decoder must never read the name as a protocol or an option.
  const auto file = std::filesystem::absolute(ContentFolder::Locate(inFolder));
  if (!backend()->Open(file.string())) {
    Log::Error("[VideoPlayer] cannot open video " + file.string());
    return false;
  }
  if (autoPlay) Play();
  return true;
}

void VideoPlayer::Play() { backend()->Play(); }
void VideoPlayer::Pause() { backend()->Pause(); }
void VideoPlayer::Rewind() { backend()->Rewind(); }
void VideoPlayer::Seek(double ms) { backend()->Seek(ms); }

void VideoPlayer::SetLooping(bool loop) {
  loop_ = loop;
  backend()->SetLooping(loop);
}

void VideoPlayer::SetPlaybackRate(float rate) {
  // Written as a negation so that NaN is refused along with zero and negative rates; the old rate
  // then stays.
  if (!(rate > 0)) return;
  rate_ = rate;
  backend()->SetRate(rate);
}

void VideoPlayer::SetVolume(float volume) {
  // volume_ keeps the player's own share; only the backend gets the product: 0.5 with a listener
  // volume of 0.5 sends 0.25.
  volume_ = std::clamp(volume, 0.f, 1.f);
  backend()->SetVolume(volume_ * AudioListener::volume());
}

void VideoPlayer::MuteAudio(bool mute) {
  muted_ = mute;
  backend()->SetMuted(mute);
}

// Before a backend exists, these four report 0 or false.
double VideoPlayer::GetDurationMs() const { return backend_.p ? backend_.p->DurationMs() : 0; }
double VideoPlayer::GetCurrentTimeMs() const { return backend_.p ? backend_.p->PositionMs() : 0; }
bool VideoPlayer::IsPlaying() const { return backend_.p && backend_.p->IsPlaying(); }
bool VideoPlayer::IsFinished() const { return backend_.p && backend_.p->IsFinished(); }

void VideoPlayer::Start() {
  // With no preset path, nothing is opened until someone calls OpenVideoFromFile.
  if (!startPath.empty()) OpenVideoFromFile(startPath, autoStart);
}

void VideoPlayer::Update() {
  if (!backend_.p) return;
  // Videos keep real time, as sound does, whatever the game's time scale.
  auto happened = backend_.p->Pump(Time::unscaledDeltaTime());
  // Taken after Pump and before the events, so listeners run with the newest picture already in
  // place. `happened` is a local list, so a listener that calls Play or opens another file does
  // not disturb the loop below.
  if (backend_.p->TakeFrame(frame_)) ShowFrame();
  for (const VideoEvent& e : happened) events.Invoke(*this, e.type, e.errorCode);
}

void VideoPlayer::ShowFrame() {
  // A texture has a fixed size, so the first picture or a change of size needs a new one, and with
  // it a new sprite, since the old sprite refers to the old texture.
  if (!texture_ || texture_->width() != frame_.width || texture_->height() != frame_.height) {
    texture_ = Texture2D::Create(frame_.width, frame_.height, frame_.rgba, "video");
    if (auto* image = display.Get()) {
      image->SetSprite(Sprite::Create(texture_, {0, 0, float(frame_.width), float(frame_.height)},
                                      {0.5f, 0.5f}, 100));
      // Enabled only now, so an image that starts disabled stays hidden until there is a picture.
      image->SetEnabled(true);
    }
    return;
  }
  // Same size: the sprite already uses this texture, so replacing its pixels is enough.
  texture_->SetPixels32(frame_.rgba);
}

}  // namespace engine
