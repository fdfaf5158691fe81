// The older runner menus and the end scene drawn offscreen by the window
// front end, as a player sees them. With RUNNER_SCREENS_SCREENSHOT_DIR set the
// frames are also saved there (scripts/runner_screens_screenshot.sh writes
// docs/runner-*.png).
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "engine/core/Screen.h"
#include "engine/frontend/SdlFrontEnd.h"
#include "engine/testing/InputDriver.h"
#include "game/runner/testing/OldScreenFixture.h"

namespace game::runner::menus {
namespace {

class RunnerScreensPicture : public testing::OldScreenFixture {
 protected:
  void Shoot(const char* scene, const char* file, const std::function<void()>& act = {}) {
    engine::SdlFrontEnd frontEnd({.window = false, .softwareRenderer = true});
    engine::Screen::SetResolution(1280, 720);
    if (!frontEnd.Open()) GTEST_SKIP() << "SDL cannot start here: " << SDL_GetError();
    Launch(scene);
    h.RunFor(1.0);
    if (act) act();
    frontEnd.Present();
    engine::TextureData shot = frontEnd.ReadPixels();
    ASSERT_EQ(shot.width, 1280);
    if (const char* dir = std::getenv("RUNNER_SCREENS_SCREENSHOT_DIR"))
      ASSERT_TRUE(frontEnd.SaveScreenshot(std::string(dir) + "/" + file));
  }
};

TEST_F(RunnerScreensPicture, TheOldMainMenu) { Shoot(kMainMenuScene, "runner-main-menu.png"); }

TEST_F(RunnerScreensPicture, TheFullMainMenuWithItsFlagStripOpen) {
  Shoot(kMainMenuFullScene, "runner-main-menu-full.png", [this] {
    Tap("ButtonLanguage");
    h.RunFor(1.0);
  });
}

TEST_F(RunnerScreensPicture, TheCardShopOverTheFullMainMenu) {
  Shoot(kMainMenuFullScene, "runner-card-shop.png", [this] {
    Tap("ButtonShop");
    h.RunFor(1.0);
  });
}

TEST_F(RunnerScreensPicture, TheEndScene) {
  Shoot(endscene::kLastScene, "runner-end-scene.png");
}

}  // namespace
}  // namespace game::runner::menus
