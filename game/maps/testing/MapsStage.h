#pragma once
// The map scenes in a headless harness, drawn offscreen at 1280×720 by the
// window front end as a player sees them; a frame is saved under the folder
// an environment variable names (the screenshot scripts set it).
//
//   MapsStage stage;
//   if (!stage.Launch()) GTEST_SKIP() << "SDL cannot start here: " << SDL_GetError();
//   stage.h.LoadScene("MainScene");
//   engine::TextureData shot = stage.Shoot("HUB_SCREENSHOT_DIR", "hub.png");
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Screen.h"
#include "engine/frontend/SdlFrontEnd.h"
#include "engine/testing/Harness.h"
#include "game/maps/MapScenes.h"

namespace game::maps::testing {

struct MapsStage {
  MapsStage() {
    h.RegisterScene("Start", 0, [](engine::Scene&) {});
    maps::Register();
  }

  // Launches the harness and opens the screen; false when SDL cannot start.
  bool Launch() {
    h.Launch();
    engine::Screen::SetResolution(1280, 720);
    return frontEnd.Open();
  }

  // Draws a frame and, when `envVar` names a folder, saves it there as `file`.
  engine::TextureData Shoot(const char* envVar, const std::string& file) {
    frontEnd.Present();
    engine::TextureData shot = frontEnd.ReadPixels();
    EXPECT_EQ(shot.width, 1280);
    if (const char* dir = std::getenv(envVar))
      EXPECT_TRUE(frontEnd.SaveScreenshot((std::filesystem::path(dir) / file).string()));
    return shot;
  }

  engine::testing::Harness h;
  engine::SdlFrontEnd frontEnd{{.window = false, .softwareRenderer = true}};
};

}  // namespace game::maps::testing
