// The video screen drawn offscreen by the window front end with the real
// player: the first file's first pictures reach the game's screen. With
// MEDIA_SCREENSHOT_DIR set the frame is saved there
// (scripts/media_screenshots.sh writes docs/video-screen.png).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "engine/assets/Resources.h"
#include "engine/core/Query.h"
#include "engine/core/Screen.h"
#include "engine/frontend/PlatformMedia.h"
#include "engine/frontend/SdlFrontEnd.h"
#include "engine/testing/Harness.h"
#include "engine/util/ContentFolder.h"
#include "engine/video/HeadlessVideo.h"
#include "game/media/MediaScenes.h"
#include "game/media/VideoManager.h"

namespace game::media {
namespace {

TEST(VideoScreenPicture, TheFirstVideosPicturesReachTheScreen) {
  engine::PlatformMedia::Use();
#ifndef GAME_HAVE_MPV
  GTEST_SKIP() << "built without libmpv";
#endif
  if (!std::filesystem::exists(engine::ContentFolder::Locate("Media/One.mp4")))
    GTEST_SKIP() << "no Media/One.mp4 (the build makes it when ffmpeg and espeak-ng are there)";
  engine::testing::Harness h;
  engine::SdlFrontEnd frontEnd({.window = false, .softwareRenderer = true, .audio = false});
  h.RegisterScene("Start", 0, [](engine::Scene&) {});
  Register();
  h.Launch();
  engine::Screen::SetResolution(1280, 720);
  if (!frontEnd.Open()) GTEST_SKIP() << "SDL cannot start here: " << SDL_GetError();
  h.LoadScene("VideoScreen");
  h.Step();
  auto* m = engine::Query::FirstComponent<VideoManager>();
  ASSERT_NE(m, nullptr);
  ASSERT_EQ(engine::HeadlessVideo::Of(*m->m_MediaPlayer), nullptr) << "the model, not mpv";
  m->PlayMovie();
  // mpv decodes in real time on its own threads: wait in real time.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
  while (std::chrono::steady_clock::now() < deadline &&
         (!m->m_MediaPlayer->texture() || m->GetMovieCurrentTime() < 1200)) {
    h.Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(16));
  }
  ASSERT_NE(m->m_MediaPlayer->texture(), nullptr) << "no picture from mpv";
  EXPECT_EQ(m->m_MediaPlayer->texture()->width(), 640);
  EXPECT_NEAR(m->GetMovieAllTime(), 3480, 200);
  EXPECT_TRUE(h.LogContains("视频开始播放!"));
  frontEnd.Present();
  engine::TextureData shot = frontEnd.ReadPixels();
  ASSERT_EQ(shot.width, 1280);
  // Beside the fish, high in the picture: the video's sky blue, not the black box.
  const std::size_t at = (static_cast<std::size_t>(120) * shot.width + 640) * 4;
  EXPECT_GT(shot.rgba[at + 2], 200) << "blue";
  EXPECT_GT(shot.rgba[at + 1], 180) << "green";
  if (const char* dir = std::getenv("MEDIA_SCREENSHOT_DIR"))
    ASSERT_TRUE(frontEnd.SaveScreenshot(std::string(dir) + "/video-screen.png"));
}

}  // namespace
}  // namespace game::media
