// The run HUD over the runner test level, drawn offscreen by the window front
// end: the HUD while the monkey runs with a magnet and double coins on, and
// the win popup. With RUNNER_HUD_SCREENSHOT set to a folder the frames are
// saved there (docs/runner-hud.png, docs/runner-win.png).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/device/Settings.h"
#include "engine/physics3d/Collider.h"
#include "engine/frontend/SdlFrontEnd.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/testing/TempFolder.h"
#include "game/frame/store/StagesParser.h"
#include "game/runner/missions/MissionManager.h"
#include "game/runner/testlevel/testing/RunnerLevelFixture.h"

namespace game::runner::testlevel {
namespace {

using frame::StagesParser;

// The folder is a member, so it outlives the destructor's body: the stored values are closed while
// their files still exist, and only then is the folder removed.
struct DataDir {
  engine::testing::TempFolder folder;
  DataDir() { engine::Settings::Set("dataDir", folder.path().string()); }
  ~DataDir() {
    engine::PlayerPrefs::Close();
    engine::Settings::Reset();
  }
};

// DataDir is the first base, so the data folder is set before the test body builds an engine that
// might read it.
struct HudPicture : DataDir, ::testing::Test {};

TEST_F(HudPicture, TheHudIsDrawnOverTheLevel) {
  engine::SdlFrontEnd frontEnd({.window = false, .softwareRenderer = true});
  StagesParser::odgledaoTutorial = 1;
  StagesParser::currentMoney = 2450;
  StagesParser::currentBananas = 3;
  StagesParser::powerup_magnets = 2;
  StagesParser::powerup_shields = 1;
  // A frame of 1/50 s equals the fixture's fixed step of 0.02 s, so each drawn frame is one
  // physics step.
  RunnerLevelFixture f(1.0 / 50);
  if (!frontEnd.Open()) GTEST_SKIP() << "SDL cannot start here: " << SDL_GetError();
  // The mission list may still be empty after launch, so it gets up to 5 seconds to fill before
  // OdrediMisiju is called.
  ASSERT_TRUE(f.h.RunUntil([] { return !missions::MissionManager::missions.empty(); }, 5));
  missions::MissionManager::OdrediMisiju(0, false);
  f.h.RunFor(4.5);  // the camera intro
  f.input.Tap({640, 300});  // on "GO screen"
  ASSERT_EQ(f.monkey->state, player::MonkeyController2D::State::running);
  run::Manage::points = 120;
  run::Manage::coinsCollected = 14;
  // The labels are written by hand beside the counters, so the picture does not depend on a pickup
  // to refresh them.
  f.manage->coinsCollectedText->text = "14";
  run::Manage::pointsText->text = "120";
  f.manage->gameObject()->SendMessage("ApplyPowerUp", 1);
  f.manage->gameObject()->SendMessage("ApplyPowerUp", 2);
  f.h.RunFor(1);
  frontEnd.Present();
  const char* out = std::getenv("RUNNER_HUD_SCREENSHOT");
  if (out) EXPECT_TRUE(frontEnd.SaveScreenshot(std::string(out) + "/runner-hud.png"));
}

TEST_F(HudPicture, TheWinPopupShowsTheLevelTheStarsTheBarAndThePoints) {
  engine::SdlFrontEnd frontEnd({.window = false, .softwareRenderer = true});
  StagesParser::odgledaoTutorial = 2;
  StagesParser::currSetIndex = 0;
  StagesParser::currStageIndex = 2;
  StagesParser::currentLevel = 3;
  StagesParser::bonusLevel = false;
  // Levels 1 to 3 become "1#0#0", "2#0#0" and "3#0#0"; from the fourth on the middle field is -1,
  // as in "4#-1#0".
  for (int i = 0; i < StagesParser::kLevels; ++i)
    StagesParser::allLevels[i] = std::to_string(i + 1) + (i <= 2 ? "#0#0" : "#-1#0");
  RunnerLevelFixture f(1.0 / 50);
  if (!frontEnd.Open()) GTEST_SKIP() << "SDL cannot start here: " << SDL_GetError();
  f.Begin();
  missions::MissionManager::points3Stars = 500;
  run::Manage::points = 410;
  f.manage->aktivnoVreme = 52;
  f.manage->gameObject()->SendMessage("ShowWinScreen");
  auto* next = f.manage->transform()->Find("Level Win_Lose SCENA/Popup za WIN HOLDER/Popup za WIN/Button Next_Win");
  // The button's collider being enabled is the sign that the popup has come in; the wait gives up
  // after 10 seconds.
  ASSERT_TRUE(f.h.RunUntil([&] { return next->gameObject()->GetComponent<engine::Collider>()->enabled(); }, 10));
  f.h.RunFor(0.5);  // the stars grown in
  frontEnd.Present();
  if (const char* out = std::getenv("RUNNER_HUD_SCREENSHOT"))
    EXPECT_TRUE(frontEnd.SaveScreenshot(std::string(out) + "/runner-win.png"));
  // 410 points stay below the 500 set for three stars, so the run is expected to earn two.
  EXPECT_EQ(f.manage->starsGained, 2);
}

}  // namespace
}  // namespace game::runner::testlevel
