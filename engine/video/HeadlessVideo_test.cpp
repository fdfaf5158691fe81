// The video model: its length from the file's movie header, time with the
// rate, the end stopping or wrapping.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/testing/TempFolder.h"
#include "engine/util/ContentFolder.h"
#include "engine/video/HeadlessVideo.h"

namespace engine {
namespace {

// VideoEvent has no ==, so the tests compare the types, in order.
std::vector<VideoEventType> Types(const std::vector<VideoEvent>& events) {
  std::vector<VideoEventType> t;
  for (auto& e : events) t.push_back(e.type);
  return t;
}

TEST(HeadlessVideo, ReadsTheLengthOfTheBuiltInVideos) {
  const auto file = ContentFolder::Locate("Media/Three.mp4");
  // The clip is a build product, so its absence skips the test, and only a plausible range is
  // checked.
  if (!std::filesystem::exists(file))
    GTEST_SKIP() << "no " << file << " (the build makes it when ffmpeg and espeak-ng are there)";
  const double ms = HeadlessVideo::ReadMp4DurationMs(file.string());
  EXPECT_GT(ms, 1000);
  EXPECT_LT(ms, 10000);
}

TEST(HeadlessVideo, PlaysWithTheRateAndStopsOrWrapsAtTheEnd) {
  testing::TempFolder dir;
  // A movie header of version 1 (64-bit times): scale 600, length 1800 = 3 s.
  std::vector<unsigned char> box = {0, 0, 0, 120, 'm', 'v', 'h', 'd', 1, 0, 0, 0};
  // The two 8-byte times, which the reader skips.
  box.insert(box.end(), 16, 0);
  // 2 * 256 + 88 = 600, and below 7 * 256 + 8 = 1800.
  for (unsigned char b : {0, 0, 2, 88}) box.push_back(b);
  for (unsigned char b : {0, 0, 0, 0, 0, 0, 7, 8}) box.push_back(b);
  // Pad to the 120 bytes that the box's first four bytes declare.
  box.resize(120, 0);
  const auto file = dir.path() / "v1.mp4";
  // The temporary stream closes at the end of this statement, so the bytes are on file before Open
  // reads them.
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(box.data()), box.size());
  HeadlessVideo v;
  ASSERT_TRUE(v.Open(file.string()));
  EXPECT_EQ(v.DurationMs(), 3000);
  v.SetRate(2);
  v.Play();
  // The first Pump also delivers what Open and Play queued. One second at rate 2 moves the
  // position to 2000.
  EXPECT_EQ(Types(v.Pump(1.0)),
            (std::vector<VideoEventType>{VideoEventType::MetaDataReady, VideoEventType::ReadyToPlay,
                                         VideoEventType::Started}));
  EXPECT_EQ(v.PositionMs(), 2000);
  // Another 2000 ms would reach 4000, so the position stops at 3000 and the video finishes.
  EXPECT_EQ(Types(v.Pump(1.0)), (std::vector<VideoEventType>{VideoEventType::FinishedPlaying}));
  EXPECT_TRUE(v.IsFinished());
  EXPECT_FALSE(v.IsPlaying());
  EXPECT_EQ(v.PositionMs(), 3000);
  v.SetLooping(true);
  v.Play();  // from the start again
  // Two seconds at rate 2 are 4000 ms; wrapping at 3000 leaves 1000, and a wrap does not count as
  // finishing.
  v.Pump(2.0);
  EXPECT_EQ(v.PositionMs(), 1000);
  EXPECT_FALSE(v.IsFinished());
  EXPECT_FALSE(v.Open((dir.path() / "missing.mp4").string()));
  // The failed Open has stopped playback, so Pump(0) only collects the queued events.
  EXPECT_EQ(Types(v.Pump(0)).back(), VideoEventType::Error);
}

}  // namespace
}  // namespace engine
