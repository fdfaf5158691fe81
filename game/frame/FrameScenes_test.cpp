/*
 * Runs the registered scenes for three frames on a windowless software renderer and compares the
 * picture with the main camera's background colour.
 */
#include "game/frame/FrameScenes.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Camera.h"
#include "engine/core/Screen.h"
#include "engine/device/Settings.h"
#include "engine/frontend/FrameLoop.h"
#include "engine/frontend/SdlFrontEnd.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/testing/Harness.h"
#include "engine/testing/TempFolder.h"
#include "game/maps/MapScenes.h"

TEST(FrameScenes, TheFirstFramesShowTheMainScenesCamera) {
  engine::testing::TempFolder data;
  // Set before the first PlayerPrefs call, so that the consent flag goes into the temporary
  // folder.
  engine::Settings::Set("dataDir", data.path().string());
  engine::PlayerPrefs::SetInt("PrivacyPolicyAgreed", 1);  // no consent dialog over the hub
  engine::testing::Harness h;
  game::frame::Register();
  game::maps::Register();  // the hub
  h.Launch();
  h.LoadScene("MainScene");
  engine::Screen::SetResolution(160, 90);
  engine::SdlFrontEnd offscreen({.window = false, .softwareRenderer = true});
  if (!offscreen.Open()) GTEST_SKIP() << "SDL cannot start here: " << SDL_GetError();
  ASSERT_EQ(engine::FrameLoop::Run(h.engine(), offscreen, {.frames = 3}), 0);
  ASSERT_EQ(engine::SceneManager::GetActiveScene().name(), "MainScene");

  engine::Color bg = engine::Camera::main()->backgroundColor();
  engine::TextureData shot = offscreen.ReadPixels();
  ASSERT_EQ(shot.width, 160);
  // Offsets of the first, a middle and the last pixel, four bytes each: at 160x90 they are 0,
  // 28800 and 57596.
  for (std::size_t i : {std::size_t{0}, shot.rgba.size() / 2, shot.rgba.size() - 4}) {
    // Colour channels run from 0 to 1, so they are scaled to bytes; a difference of 1 allows for
    // rounding.
    EXPECT_NEAR(shot.rgba[i], bg.r * 255, 1);
    EXPECT_NEAR(shot.rgba[i + 1], bg.g * 255, 1);
    EXPECT_NEAR(shot.rgba[i + 2], bg.b * 255, 1);
  }
  // Closed while the temporary folder still exists; `data` is destroyed after this.
  engine::PlayerPrefs::Close();
  engine::Settings::Reset();
}
