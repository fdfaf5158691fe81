// The shop's road played through headless in the game as shipped: every
// scene and content, the shipped settings (no server: offline), a fresh data
// folder and nothing but taps from the hub. A child with no coins earns them
// from the video card, buys a hat and wears it in the hub and on a runner
// level; the next start still has it, with nothing read as corrupt.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <iostream>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/device/Application.h"
#include "engine/device/Settings.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/testing/Harness.h"
#include "engine/testing/TempFolder.h"
#include "game/GameRegistration.h"
#include "game/frame/routing/RouterManager.h"
#include "game/frame/store/StagesParser.h"
#include "game/frame/text/LanguageManager.h"
#include "game/shop/ShopManagerFull.h"
#include "game/shop/WatchVideoProperties.h"
#include "game/shop/testing/ShopRoadPlayer.h"
#include "game/testing/RoadPlayer.h"

namespace {

using engine::Settings;
using game::frame::StagesParser;
using game::shop::ShopManagerFull;
using game::shop::testing::ShopRoadPlayer;

class ShopRoad : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    Settings::Set("dataDir", (data / "data").string());
    Settings::Set("remoteContentBase", "");  // as shipped
    engine::Application::Reset();
    StagesParser::currentMoney = 0;
    game::shop::WatchVideoProperties::odgledanVideo = false;
  }
  void TearDown() override {
    if (HasFailure())
      for (const auto& e : engine::Log::Recent()) std::cerr << "LOG " << e.text << "\n";
    Quit();
    Settings::Reset();
    engine::Application::Reset();
    game::frame::LanguageManager::chosenLanguage = "_en";
  }
  void Start() {
    h.emplace();
    game::RegisterAll();
    h->Launch();
    hands.emplace(*h);
    road.emplace(*hands);
  }
  // The app ends; its store is on disk, what a new process starts without is reset.
  void Quit() {
    road.reset();
    hands.reset();
    h.reset();
    engine::PlayerPrefs::Close();
    Game::Routing::RouterManager::s_hasEnteredMain = false;
    StagesParser::currentMoney = 0;
    StagesParser::svekupovineGlava.clear();
    ShopManagerFull::AktivanSesir = -1;
  }

  engine::testing::TempFolder data;
  std::optional<engine::testing::Harness> h;
  std::optional<game::testing::HarnessHands> hands;
  std::optional<game::testing::RoadPlayer> road;
};

TEST_P(ShopRoad, OfflineAChildEarnsCoinsBuysAHatAndWearsItInTheHubAndOnARunnerLevel) {
  Start();
  ASSERT_TRUE(road->AgreeToPrivacy());
  ShopRoadPlayer shop(*road, GetParam());
  ASSERT_TRUE(shop.Run()) << shop.failure;
  const int left = StagesParser::watchVideoReward - 300;  // the red cap's price
  EXPECT_EQ(StagesParser::currentMoney, left);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("TotalMoney"), left);
  EXPECT_EQ(engine::PlayerPrefs::GetString("AktivniItemi"), "0#-1#-1");

  // The next start reads what the wardrobe wrote, as it wrote it.
  Quit();
  Start();
  ASSERT_TRUE(road->WaitForScene("MainScene"));
  EXPECT_FALSE(h->LogContains("corrupt owned-items", engine::LogLevel::Error));
  EXPECT_EQ(StagesParser::svekupovineGlava, "1#0#0#");
  ASSERT_FALSE(ShopManagerFull::SveStvariZaOblacenjeHats.empty());
  EXPECT_EQ(ShopManagerFull::SveStvariZaOblacenjeHats[0], 1);
  EXPECT_TRUE(ShopRoadPlayer::Wears("MonkeyHolder"));
  EXPECT_EQ(StagesParser::currentMoney, left);
}

INSTANTIATE_TEST_SUITE_P(Languages, ShopRoad, ::testing::Values("_en", "_ch"));

}  // namespace
