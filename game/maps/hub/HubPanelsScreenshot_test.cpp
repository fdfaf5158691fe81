// The hub's settings tabs and language list drawn offscreen by the window
// front end, as a player sees them. With HUB_PANELS_SCREENSHOT_DIR set the
// frames are also saved there (scripts/hub_panels_screenshot.sh writes
// docs/hub-settings.png and docs/hub-languages.png).
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/device/Settings.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/testing/InputDriver.h"
#include "engine/testing/TempFolder.h"
#include "game/maps/MainScene.h"
#include "game/maps/testing/MapsStage.h"

namespace game::maps {
namespace {

void Tap(engine::testing::InputDriver& input, std::string_view path) {
  auto p = engine::Camera::main()->WorldToScreenPoint(engine::GameObject::Find(path)->transform()->position());
  input.Tap({p.x, p.y});
}

TEST(HubPanelsPicture, TheSettingsTabsAndTheLanguageListAreDrawnReadably) {
  engine::testing::TempFolder data;
  engine::Settings::Set("dataDir", data.path().string());
  {
    testing::MapsStage stage;
    if (!stage.Launch()) GTEST_SKIP() << "SDL cannot start here: " << SDL_GetError();
    engine::testing::Harness& h = stage.h;
    engine::testing::InputDriver input(h);
    h.LoadScene("MainScene");
    h.RunFor(0.5);
    auto shoot = [&](const char* file) { stage.Shoot("HUB_PANELS_SCREENSHOT_DIR", file); };
    Tap(input, "ButtonSettings");
    h.RunFor(1.2);
    shoot("hub-settings.png");
    Tap(input, "Settings i Language Scena/Settings Tabs/1 Language");
    h.RunFor(1.2);
    Tap(input, "Settings i Language Scena/Language Tabs/11");
    h.RunFor(0.2);
    shoot("hub-languages.png");
    engine::PlayerPrefs::Close();
  }
  engine::Settings::Reset();
}

}  // namespace
}  // namespace game::maps
