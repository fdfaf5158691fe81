#pragma once
// The video player's model: the length comes from the file's MP4 header
// ("mvhd"), the position runs with real time times the rate, the end stops
// or wraps. No picture, no sound.
//
//   engine::HeadlessVideo v;  v.Open(path);  v.Play();  v.Pump(0.5);  v.PositionMs();  // 500
#include <string>

#include "engine/video/VideoBackend.h"

namespace engine {

class VideoPlayer;

class HeadlessVideo final : public VideoBackend {
 public:
  // The model behind `player`; null with another backend.
  static HeadlessVideo* Of(VideoPlayer& player);

  // The movie header's length in ms; negative when the file has none.
  static double ReadMp4DurationMs(const std::string& file);

  bool Open(const std::string& file) override;
  void Play() override;
  void Pause() override { playing_ = false; }
  void Rewind() override;
  void Seek(double ms) override;
  void SetLooping(bool loop) override { loop_ = loop; }
  void SetRate(float rate) override { rate_ = rate; }
  void SetVolume(float volume) override { volume_ = volume; }
  void SetMuted(bool muted) override { muted_ = muted; }
  double DurationMs() const override { return duration_; }
  double PositionMs() const override { return position_; }
  bool IsPlaying() const override { return playing_; }
  bool IsFinished() const override { return finished_; }
  std::vector<VideoEvent> Pump(double realDelta) override;

  float rate() const { return rate_; }
  float volume() const { return volume_; }
  bool muted() const { return muted_; }
  bool looping() const { return loop_; }
  const std::string& file() const { return file_; }

 private:
  std::string file_;
  bool open_ = false;
  double duration_ = 0;
  double position_ = 0;
  bool playing_ = false;
  bool finished_ = false;
  bool loop_ = false;
  float rate_ = 1;
  float volume_ = 1;
  bool muted_ = false;
  std::vector<VideoEvent> events_;
};

}  // namespace engine
