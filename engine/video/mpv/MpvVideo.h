#pragma once
// The video player's backend on libmpv: mpv decodes on its own threads and
// draws each new picture through its software render API into a buffer that
// becomes the game's texture; sound goes out through mpv's own audio output
// at the player's volume (the game's mixer takes whole clips, not a stream).
//
//   engine::VideoBackend::InstallFactory([] { return engine::MpvVideo::Create(true); });
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "engine/video/VideoBackend.h"

struct mpv_handle;
struct mpv_render_context;

namespace engine {

class MpvVideo final : public VideoBackend {
 public:
  // Null, logged, when mpv does not start. `audio` false: no sound device.
  static std::unique_ptr<MpvVideo> Create(bool audio);
  ~MpvVideo() override;

  bool Open(const std::string& file) override;
  void Play() override;
  void Pause() override;
  void Rewind() override;
  void Seek(double ms) override;
  void SetLooping(bool loop) override;
  void SetRate(float rate) override;
  void SetVolume(float volume) override;
  void SetMuted(bool muted) override;
  double DurationMs() const override;
  double PositionMs() const override;
  bool IsPlaying() const override;
  bool IsFinished() const override;
  std::vector<VideoEvent> Pump(double realDelta) override;
  bool TakeFrame(VideoFrame& frame) override;

  // Pictures wider than this are drawn scaled down: the screen shows no more.
  static constexpr int kMaxWidth = 1280;

 private:
  MpvVideo() = default;
  bool Start(bool audio);
  double DoubleProperty(const char* name) const;
  bool FlagProperty(const char* name) const;
  void SetFlag(const char* name, bool on);
  void SetDouble(const char* name, double value);
  void Command(std::vector<std::string> args);
  void Render();

  mpv_handle* mpv_ = nullptr;
  mpv_render_context* render_ = nullptr;
  std::atomic<bool> redraw_{false};
  std::vector<VideoEvent> events_;
  VideoFrame frame_;
  bool fresh_ = false;
  bool loaded_ = false;
  bool firstFrame_ = false;
};

}  // namespace engine
