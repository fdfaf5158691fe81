/*
 * Plays a video as a clock only: Open takes the length from the file, and Pump moves the position
 * by the time passed. Open, Play and Pump queue events, and Pump hands the whole queue over, so
 * what happens between two frames arrives with the next Pump. Play and Seek do nothing until an
 * Open has succeeded.
 */
#include "engine/video/HeadlessVideo.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <utility>
#include <vector>

#include "engine/video/VideoPlayer.h"

namespace engine {
namespace {

// MP4 numbers have the highest byte first: 0, 0, 2, 88 gives 2 * 256 + 88 = 600.
std::uint64_t BigEndian(const unsigned char* p, int bytes) {
  std::uint64_t v = 0;
  for (int i = 0; i < bytes; ++i) v = v << 8 | p[i];
  return v;
}

}  // namespace

// backend() creates the backend if the player has none yet, so this call can do so too.
HeadlessVideo* HeadlessVideo::Of(VideoPlayer& player) {
  return dynamic_cast<HeadlessVideo*>(player.backend());
}

double HeadlessVideo::ReadMp4DurationMs(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return -1;
  // The movie header sits near the start or the end; short clips are small.
  constexpr std::size_t kMaxBytes = 64u << 20;
  std::vector<unsigned char> bytes;
  bytes.reserve(1 << 16);
  char buf[1 << 16];
  while (in && bytes.size() < kMaxBytes) {
    in.read(buf, sizeof buf);
    // Only gcount() bytes are valid: the last read usually comes up short, which also ends the
    // loop.
    bytes.insert(bytes.end(), buf, buf + in.gcount());
  }
  static const unsigned char kTag[] = {'m', 'v', 'h', 'd'};
  auto at = std::search(bytes.begin(), bytes.end(), std::begin(kTag), std::end(kTag));
  if (at == bytes.end()) return -1;
  std::size_t body = static_cast<std::size_t>(at - bytes.begin()) + 4;
  if (body + 4 > bytes.size()) return -1;
  const int version = bytes[body];
  // After the tag come 4 bytes of version and flags, two times, the scale and the length. Version
  // 1 has 64-bit times and length, 32 bytes in all; otherwise it is 20. This must be checked
  // before `p` is read.
  const std::size_t need = version == 1 ? 4 + 16 + 4 + 8 : 4 + 8 + 4 + 4;
  if (body + need > bytes.size()) return -1;
  const unsigned char* p = bytes.data() + body + 4 + (version == 1 ? 16 : 8);
  const std::uint64_t scale = BigEndian(p, 4);
  const std::uint64_t length = BigEndian(p + 4, version == 1 ? 8 : 4);
  if (scale == 0) return -1;
  // The length counts units of 1/scale second: 1800 at scale 600 is 3000 ms.
  return static_cast<double>(length) * 1000.0 / static_cast<double>(scale);
}

bool HeadlessVideo::Open(const std::string& file) {
  // Reset before the file is read, so a failed Open also leaves a stopped player at 0. Loop, rate,
  // volume and mute carry over.
  file_ = file;
  position_ = 0;
  playing_ = false;
  finished_ = false;
  const double ms = ReadMp4DurationMs(file);
  open_ = ms >= 0;
  duration_ = open_ ? ms : 0;
  if (!open_) {
    events_.push_back({VideoEventType::Error, 200});
    return false;
  }
  events_.push_back({VideoEventType::MetaDataReady});
  events_.push_back({VideoEventType::ReadyToPlay});
  return true;
}

void HeadlessVideo::Play() {
  if (!open_ || playing_) return;
  // Play after the end starts over; after a pause it goes on from the same position.
  if (finished_) {
    position_ = 0;
    finished_ = false;
  }
  playing_ = true;
  events_.push_back({VideoEventType::Started});
}

// Leaves playing_ alone, so a running video simply continues from 0.
void HeadlessVideo::Rewind() {
  position_ = 0;
  finished_ = false;
}

void HeadlessVideo::Seek(double ms) {
  if (!open_) return;
  position_ = std::clamp(ms, 0.0, duration_);
  // Without this, Play after a seek back from the end would jump to 0.
  finished_ = false;
}

std::vector<VideoEvent> HeadlessVideo::Pump(double realDelta) {
  if (playing_) {
    position_ += realDelta * 1000.0 * rate_;
    if (position_ >= duration_) {
      if (loop_ && duration_ > 0) {
        // The remainder keeps the overshoot: 4000 ms in a 3000 ms clip lands on 1000. A length of
        // 0 takes the other branch, since fmod by 0 is not a number.
        position_ = std::fmod(position_, duration_);
      } else {
        position_ = duration_;
        playing_ = false;
        finished_ = true;
        events_.push_back({VideoEventType::FinishedPlaying});
      }
    }
  }
  return std::exchange(events_, {});
}

}  // namespace engine
