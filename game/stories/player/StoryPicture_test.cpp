// "sample_story" drawn over the hub offscreen, as a player sees it. With
// STORY_SCREENSHOT set to a file name the frame is also saved there
// (scripts/story_screenshot.sh writes docs/story.png).
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/core/Screen.h"
#include "engine/device/Settings.h"
#include "engine/frontend/SdlFrontEnd.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/testing/Harness.h"
#include "engine/testing/TempFolder.h"
#include "game/frame/FrameScenes.h"
#include "game/maps/MapScenes.h"
#include "game/stories/player/StoryPlayer.h"

namespace StoryPlayerModule {
namespace {

TEST(StoryPicture, TheSampleStoryIsDrawnOverTheHubWithItsPicturesAndText) {
  engine::testing::TempFolder data;
  engine::Settings::Set("dataDir", data.path().string());
  engine::PlayerPrefs::SetInt("PrivacyPolicyAgreed", 1);  // no consent dialog over the hub
  {
    engine::testing::Harness h;
    game::frame::Register();
    game::maps::Register();
    h.Launch();
    h.LoadScene("MainScene");
    engine::Screen::SetResolution(1280, 720);
    engine::SdlFrontEnd frontEnd({.window = false, .softwareRenderer = true});
    if (!frontEnd.Open()) GTEST_SKIP() << "SDL cannot start here: " << SDL_GetError();
    h.RunFor(1.0);
    StoryPlayer::Play("sample_story");
    h.SetTimeScale(0);
    h.RunFor(2.0);
    StoryPlayer::Instance()->OnClickAdvance();  // first node typed: on to the rabbit's line
    h.RunFor(2.5);
    ASSERT_EQ(StoryPlayer::Instance()->currentNode()->nodeId, "n2");
    EXPECT_EQ(StoryPlayer::Instance()->ui()->SpeakerText()->text(), "小兔子");
    frontEnd.Present();
    engine::TextureData shot = frontEnd.ReadPixels();
    ASSERT_EQ(shot.width, 1280);
    auto at = [&](int x, int yFromTop) {
      const std::size_t i = (static_cast<std::size_t>(yFromTop) * shot.width + x) * 4;
      return std::array<int, 3>{shot.rgba[i], shot.rgba[i + 1], shot.rgba[i + 2]};
    };
    auto sky = at(40, 40);  // the forest's sky covers the hub
    EXPECT_NEAR(sky[0], 0xbf, 16);
    EXPECT_NEAR(sky[1], 0xe6, 16);
    EXPECT_NEAR(sky[2], 0xff, 16);
    if (const char* out = std::getenv("STORY_SCREENSHOT")) ASSERT_TRUE(frontEnd.SaveScreenshot(out));
    StoryPlayer::Stop();
  }
  engine::PlayerPrefs::Close();
  engine::Settings::Reset();
}

}  // namespace
}  // namespace StoryPlayerModule
