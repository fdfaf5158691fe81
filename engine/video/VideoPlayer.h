#pragma once
// The video player component: opens a file of the built-in media folder
// (content/Media), plays it at a rate with volume, mute and looping, and
// raises playback events each frame. In a window the pictures go into
// `texture()`, shown by the image set as `display`.
//
//   auto* player = obj->AddComponent<engine::VideoPlayer>();
//   player->events.Add([](engine::VideoPlayer&, engine::VideoEventType t, int) { ... });
//   player->OpenVideoFromFile("One.mp4", false);  player->Play();
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/render/Texture2D.h"
#include "engine/video/VideoBackend.h"

namespace engine {

namespace ui {
class Image;
}

class VideoPlayer : public Behaviour<VideoPlayer> {
 public:
  static constexpr const char* kMediaFolder = "Media";

  ~VideoPlayer() override;

  // False, logged, for a path outside the media folder or a file that
  // does not open.
  bool OpenVideoFromFile(const std::string& path, bool autoPlay);
  void Play();
  void Pause();
  void Rewind();
  void Seek(double ms);
  void SetLooping(bool loop);
  void SetPlaybackRate(float rate);
  void SetVolume(float volume);  // clamped to 0..1
  void MuteAudio(bool mute);
  double GetDurationMs() const;
  double GetCurrentTimeMs() const;
  bool IsPlaying() const;
  bool IsFinished() const;

  float playbackRate() const { return rate_; }
  float volume() const { return volume_; }
  bool muted() const { return muted_; }
  bool looping() const { return loop_; }
  const std::string& path() const { return path_; }

  // Opened when the component starts, when set (scene data).
  std::string startPath;
  bool autoStart = false;

  Event<VideoPlayer&, VideoEventType, int> events;
  Ref<ui::Image> display;  // shows the pictures when set (and is enabled with the first)
  const std::shared_ptr<Texture2D>& texture() const { return texture_; }
  VideoBackend* backend();

  void Start() override;
  void Update() override;

 private:
  void ShowFrame();

  struct BackendSlot {  // a clone opens its own
    std::unique_ptr<VideoBackend> p;
    BackendSlot() = default;
    BackendSlot(const BackendSlot&) {}
    BackendSlot& operator=(const BackendSlot&) { return *this; }
  };
  BackendSlot backend_;
  std::string path_;
  float rate_ = 1;
  float volume_ = 1;
  bool muted_ = false;
  bool loop_ = false;
  std::shared_ptr<Texture2D> texture_;
  VideoFrame frame_;
};

}  // namespace engine
