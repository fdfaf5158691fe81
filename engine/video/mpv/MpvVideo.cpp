/*
 * Plays one video file through libmpv and hands its pictures and events to a frame loop. The
 * setters and commands go straight to mpv, while results come back through Pump, which drains
 * mpv's queue, draws a new picture when one is due and returns the events gathered since the last
 * call. TakeFrame then gives out the picture that Pump drew, so it belongs after Pump in a frame.
 * mpv's own threads touch just the atomic redraw_ flag; the other fields have no lock and belong
 * to the calling thread.
 */
#include "engine/video/mpv/MpvVideo.h"

#include <mpv/client.h>
#include <mpv/render.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <utility>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Tag given to the eof-reached observation, by which Pump recognises its change events.
constexpr std::uint64_t kEofReply = 1;

}  // namespace

// When Start fails halfway, the destructor run by this unique_ptr releases whatever was already
// made. The constructor is private, so make_unique cannot be used.
std::unique_ptr<MpvVideo> MpvVideo::Create(bool audio) {
  std::unique_ptr<MpvVideo> video(new MpvVideo());
  if (!video->Start(audio)) return nullptr;
  return video;
}

bool MpvVideo::Start(bool audio) {
  mpv_ = mpv_create();
  if (!mpv_) {
    Log::Error("[MpvVideo] mpv does not start");
    return false;
  }
  // Only what the game asks for: no user config, scripts, key bindings or
  // network helpers, and files from the media folder only (set by the player).
  const char* options[][2] = {{"config", "no"},
                              {"load-scripts", "no"},
                              {"ytdl", "no"},
                              {"input-default-bindings", "no"},
                              {"terminal", "no"},
                              {"osc", "no"},
                              {"vo", "libmpv"},
                              {"keep-open", "yes"},
                              {"idle", "yes"},
                              {"pause", "yes"},
                              {"hwdec", "no"},
                              {"ao", audio ? "pulse,alsa,null" : "null"},
                              {"audio-fallback-to-null", "yes"}};
  // Options go in before mpv_initialize, since some of them, such as config, have no effect
  // afterwards.
  for (auto& [name, value] : options) mpv_set_option_string(mpv_, name, value);
  if (mpv_initialize(mpv_) < 0) {
    Log::Error("[MpvVideo] mpv does not initialise");
    return false;
  }
  mpv_render_param params[] = {
      {MPV_RENDER_PARAM_API_TYPE, const_cast<char*>(MPV_RENDER_API_TYPE_SW)},
      {MPV_RENDER_PARAM_INVALID, nullptr}};
  // The render context needs the vo option set to libmpv above; it is what makes mpv hand its
  // pictures over instead of opening a window.
  if (mpv_render_context_create(&render_, mpv_, params) < 0) {
    Log::Error("[MpvVideo] mpv's software renderer does not start");
    return false;
  }
  // Called on mpv's threads: only a flag, the frame loop draws.
  mpv_render_context_set_update_callback(
      render_, [](void* self) { static_cast<MpvVideo*>(self)->redraw_ = true; }, this);
  // mpv also reports the value once right after this call, so Pump checks the value and not just
  // that an event came.
  mpv_observe_property(mpv_, kEofReply, "eof-reached", MPV_FORMAT_FLAG);
  return true;
}

// The render context has to go before the handle it was made from. Both may be null after a failed
// Start.
MpvVideo::~MpvVideo() {
  if (render_) mpv_render_context_free(render_);
  if (mpv_) mpv_terminate_destroy(mpv_);
}

// True means that the file exists and was handed to mpv, not that it plays: loading goes on in the
// background, and Pump later reports ReadyToPlay or an Error. The error_code overload keeps a bad
// path from throwing.
bool MpvVideo::Open(const std::string& file) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) {
    events_.push_back({VideoEventType::Error, 200});
    return false;
  }
  loaded_ = false;
  firstFrame_ = false;
  // Pausing first keeps the new file from running before Play is called.
  SetFlag("pause", true);
  Command({"loadfile", file, "replace"});
  return true;
}

void MpvVideo::Play() {
  // With keep-open, mpv stays paused on the last picture at the end, so clearing the pause alone
  // would show nothing new; going back to 0 replays the file.
  if (FlagProperty("eof-reached")) Command({"seek", "0", "absolute+exact"});
  SetFlag("pause", false);
  events_.push_back({VideoEventType::Started});
}

void MpvVideo::Pause() { SetFlag("pause", true); }
void MpvVideo::Rewind() { Command({"seek", "0", "absolute+exact"}); }

void MpvVideo::Seek(double ms) {
  // mpv counts in seconds: 1500 ms is sent as "1.500000", and a negative time becomes 0.
  Command({"seek", std::to_string(std::max(0.0, ms) / 1000.0), "absolute+exact"});
}

void MpvVideo::SetLooping(bool loop) {
  mpv_set_property_string(mpv_, "loop-file", loop ? "inf" : "no");
}

void MpvVideo::SetRate(float rate) { SetDouble("speed", rate); }
void MpvVideo::SetVolume(float volume) {
  // The player's 0..1 becomes mpv's percent, so 0.5 is sent as 50.
  SetDouble("volume", std::clamp(volume, 0.f, 1.f) * 100.0);
}
void MpvVideo::SetMuted(bool muted) { SetFlag("mute", muted); }

double MpvVideo::DurationMs() const { return DoubleProperty("duration") * 1000.0; }
double MpvVideo::PositionMs() const { return DoubleProperty("time-pos") * 1000.0; }
// loaded_ is needed because a failed property read counts as false, which would otherwise look
// like "not paused" and "not finished".
bool MpvVideo::IsPlaying() const { return loaded_ && !FlagProperty("pause") && !IsFinished(); }
bool MpvVideo::IsFinished() const { return FlagProperty("eof-reached"); }

// The time step is ignored, as mpv runs on its own clock. A timeout of 0 makes mpv_wait_event
// return at once, with MPV_EVENT_NONE when the queue is empty.
std::vector<VideoEvent> MpvVideo::Pump(double) {
  while (mpv_event* e = mpv_wait_event(mpv_, 0)) {
    if (e->event_id == MPV_EVENT_NONE) break;
    if (e->event_id == MPV_EVENT_FILE_LOADED) {
      loaded_ = true;
      events_.push_back({VideoEventType::MetaDataReady});
      events_.push_back({VideoEventType::ReadyToPlay});
    } else if (e->event_id == MPV_EVENT_END_FILE) {
      auto* end = static_cast<mpv_event_end_file*>(e->data);
      // Other reasons, such as a file replaced by the next loadfile, raise no event.
      if (end && end->reason == MPV_END_FILE_REASON_ERROR)
        events_.push_back({VideoEventType::Error, end->error});
    } else if (e->event_id == MPV_EVENT_PROPERTY_CHANGE && e->reply_userdata == kEofReply) {
      auto* p = static_cast<mpv_event_property*>(e->data);
      // The format is tested before the data is read: an unavailable property comes with another
      // format and no data.
      if (p->format == MPV_FORMAT_FLAG && *static_cast<int*>(p->data))
        events_.push_back({VideoEventType::FinishedPlaying});
    }
  }
  // The flag is cleared before drawing, so a callback that arrives during Render is kept for the
  // next Pump. Render also runs before the events are handed out, so FirstFrameReady leaves in the
  // same call as its picture.
  if (redraw_.exchange(false) && (mpv_render_context_update(render_) & MPV_RENDER_UPDATE_FRAME))
    Render();
  return std::exchange(events_, {});
}

void MpvVideo::Render() {
  std::int64_t w = 0, h = 0;
  mpv_get_property(mpv_, "dwidth", MPV_FORMAT_INT64, &w);
  mpv_get_property(mpv_, "dheight", MPV_FORMAT_INT64, &h);
  // A failed read leaves 0, which means that there is no picture to size yet.
  if (w <= 0 || h <= 0) return;
  if (w > kMaxWidth) {
    // Multiplying before dividing keeps the ratio in whole numbers: 1920x1080 becomes 1280 wide
    // and 1080 * 1280 / 1920 = 720 high. The minimum of 1 stops a very flat picture from rounding
    // to no rows.
    h = std::max<std::int64_t>(1, h * kMaxWidth / w);
    w = kMaxWidth;
  }
  frame_.width = static_cast<int>(w);
  frame_.height = static_cast<int>(h);
  frame_.rgba.resize(static_cast<std::size_t>(w * h * 4));
  int size[2] = {frame_.width, frame_.height};
  std::size_t stride = static_cast<std::size_t>(w) * 4;
  char format[] = "rgb0";
  mpv_render_param params[] = {{MPV_RENDER_PARAM_SW_SIZE, size},
                               {MPV_RENDER_PARAM_SW_FORMAT, format},
                               {MPV_RENDER_PARAM_SW_STRIDE, &stride},
                               {MPV_RENDER_PARAM_SW_POINTER, frame_.rgba.data()},
                               {MPV_RENDER_PARAM_INVALID, nullptr}};
  if (mpv_render_context_render(render_, params) < 0) return;
  // The fourth byte of rgb0 is padding with no defined value, so it is set to opaque to make the
  // buffer valid RGBA.
  for (std::size_t i = 3; i < frame_.rgba.size(); i += 4) frame_.rgba[i] = 255;
  fresh_ = true;
  if (!firstFrame_ && loaded_) {
    firstFrame_ = true;
    events_.push_back({VideoEventType::FirstFrameReady});
  }
}

// Gives each drawn picture out once. If several were drawn since the last call, just the newest is
// left, because Render reuses frame_.
bool MpvVideo::TakeFrame(VideoFrame& frame) {
  if (!fresh_) return false;
  fresh_ = false;
  frame = frame_;
  return true;
}

double MpvVideo::DoubleProperty(const char* name) const {
  double v = 0;
  // A property mpv cannot give yet, such as the duration before loading, reads as 0.
  if (mpv_get_property(mpv_, name, MPV_FORMAT_DOUBLE, &v) < 0 || !std::isfinite(v)) return 0;
  return v;
}

bool MpvVideo::FlagProperty(const char* name) const {
  // mpv writes flags as an int, so a bool here would be too small.
  int v = 0;
  if (mpv_get_property(mpv_, name, MPV_FORMAT_FLAG, &v) < 0) return false;
  return v != 0;
}

void MpvVideo::SetFlag(const char* name, bool on) {
  int v = on ? 1 : 0;
  mpv_set_property(mpv_, name, MPV_FORMAT_FLAG, &v);
}

void MpvVideo::SetDouble(const char* name, double value) {
  mpv_set_property(mpv_, name, MPV_FORMAT_DOUBLE, &value);
}

void MpvVideo::Command(std::vector<std::string> args) {
  std::vector<const char*> argv;
  // The pointers refer into args, which this function owns until mpv_command returns. mpv finds
  // the end of the list by the null.
  for (auto& a : args) argv.push_back(a.c_str());
  argv.push_back(nullptr);
  mpv_command(mpv_, argv.data());
}

}  // namespace engine
