// The castle's road played through headless in the game as shipped: every
// scene and content, the shipped settings, a fresh data folder and nothing
// but taps and the on-screen controls from the hub: level 1 to the princess
// and its end, "Next level" into level 2, an enemy's bite and the sword, the
// answer planks wrong and right, levels 3 and 4 with the chest's question,
// level 5's TNT, checkpoint, stomp, death and continue, the reload question,
// and back to the hub.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <iostream>
#include <optional>

#include "engine/core/Log.h"
#include "engine/device/Application.h"
#include "engine/device/Settings.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/testing/Harness.h"
#include "engine/testing/TempFolder.h"
#include "game/GameRegistration.h"
#include "game/frame/routing/RouterManager.h"
#include "game/sidegames/platformer/KnightExtensions.h"
#include "game/sidegames/platformer/state/KnightState.h"
#include "game/sidegames/platformer/testing/CastleRoadPlayer.h"
#include "game/testing/RoadPlayer.h"

namespace game::sidegames::platformer {
namespace {

TEST(CastleRoad, FromTheHubThroughTheFirstFiveLevelsAndBack) {
  engine::testing::TempFolder data;
  engine::Settings::Set("dataDir", (data / "data").string());
  engine::Application::Reset();
  state::KnightState::Current().Reset();
  {
    engine::testing::Harness h;
    game::RegisterAll();
    h.Launch();
    game::testing::HarnessHands hands(h);
    game::testing::RoadPlayer road(hands);
    ASSERT_TRUE(road.AgreeToPrivacy());
    testing::CastleRoadPlayer castle(road);
    EXPECT_TRUE(castle.Run()) << castle.failure;
    EXPECT_EQ(castle.Unmet(), "");
    if (::testing::Test::HasFailure())
      for (const auto& e : engine::Log::Recent()) std::cerr << "LOG " << e.text << "\n";
  }
  engine::PlayerPrefs::Close();
  engine::Settings::Reset();
  engine::Application::Reset();
  state::KnightState::Current().Reset();
  Game::Routing::RouterManager::s_hasEnteredMain = false;
  // The full registration hands the knight game the quiz's objects.
  game::sidegames::platformer::KnightExtensions::addShooter = nullptr;
  game::sidegames::platformer::KnightExtensions::buildGameScene = nullptr;
}

}  // namespace
}  // namespace game::sidegames::platformer
