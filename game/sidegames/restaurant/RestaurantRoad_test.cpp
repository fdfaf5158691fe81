// The restaurant's road headless, in the game as shipped: the full
// registration, the shipped content and settings, a fresh data folder,
// offline; reached from the hub by taps (the window twin is
// tests/window/RestaurantWindow.cpp).
#include <gtest/gtest.h>

#include <iostream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/device/Application.h"
#include "engine/device/Settings.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/testing/Harness.h"
#include "engine/testing/TempFolder.h"
#include "game/GameRegistration.h"
#include "game/frame/routing/RouterManager.h"
#include "game/sidegames/restaurant/testing/RestaurantRoadPlayer.h"
#include "game/testing/RoadPlayer.h"

namespace game::sidegames::restaurant {
namespace {

using engine::Settings;

TEST(RestaurantRoad, FromTheHubALevelWonAndLostAndAnAddOnBought) {
  engine::testing::TempFolder data;
  Settings::Set("dataDir", (data / "data").string());
  Settings::Set("remoteContentBase", "");  // as shipped: no server
  engine::Application::Reset();
  {
    engine::testing::Harness h;
    game::RegisterAll();
    h.Launch();
    game::testing::HarnessHands hands(h);
    game::testing::RoadPlayer road(hands);
    ASSERT_TRUE(road.AgreeToPrivacy());
    testing::RestaurantRoadPlayer dine(road);
    EXPECT_TRUE(dine.Run()) << dine.failure;
    EXPECT_TRUE(dine.coffeeMade || dine.drinkGiven);
    EXPECT_GE(dine.served, 1);
    if (HasFailure())
      for (const auto& e : engine::Log::Recent())
        if (e.level != engine::LogLevel::Info) std::cerr << "LOG " << e.text << "\n";
  }
  engine::PlayerPrefs::Close();
  Settings::Reset();
  engine::Application::Reset();
  Game::Routing::RouterManager::s_hasEnteredMain = false;
}

}  // namespace
}  // namespace game::sidegames::restaurant
