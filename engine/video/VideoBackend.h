#pragma once
// What a video player needs from a decoder: the headless model for tests
// and headless runs, libmpv in a window. Times are milliseconds.
//
//   auto backend = engine::VideoBackend::Create();   // the installed kind
//   if (backend->Open("/abs/One.mp4")) backend->Play();
//   for (auto e : backend->Pump(dt)) ...;            // once per frame
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class VideoEventType {
  MetaDataReady,
  ReadyToPlay,
  Started,
  FirstFrameReady,
  FinishedPlaying,
  Error
};

const char* ToString(VideoEventType type);

struct VideoEvent {
  VideoEventType type;
  int errorCode = 0;
};

// The latest picture, 8-bit RGBA rows, top row first.
struct VideoFrame {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

class VideoBackend {
 public:
  using Factory = std::function<std::unique_ptr<VideoBackend>()>;
  virtual ~VideoBackend() = default;

  // False when the file cannot be opened (an Error event follows).
  virtual bool Open(const std::string& file) = 0;
  virtual void Play() = 0;
  virtual void Pause() = 0;
  virtual void Rewind() = 0;
  virtual void Seek(double ms) = 0;
  virtual void SetLooping(bool loop) = 0;
  virtual void SetRate(float rate) = 0;
  virtual void SetVolume(float volume) = 0;  // 0..1, the game's volume applied by the player
  virtual void SetMuted(bool muted) = 0;
  virtual double DurationMs() const = 0;
  virtual double PositionMs() const = 0;
  virtual bool IsPlaying() const = 0;
  virtual bool IsFinished() const = 0;
  // Advances by `realDelta` seconds (the model) or collects what the decoder did.
  virtual std::vector<VideoEvent> Pump(double realDelta) = 0;
  // A new picture since the last call moves into `frame`; false when none.
  virtual bool TakeFrame(VideoFrame&) { return false; }

  static std::unique_ptr<VideoBackend> Create();
  static void InstallFactory(Factory factory);  // empty: back to the model
};

}  // namespace engine
