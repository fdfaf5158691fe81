/*
 * Follows one wallet from 100 coins through a gain, two refused payments and an accepted one,
 * checking the total, the announcements and, after closing the store, the values read back.
 */
#include "game/shop/ShopMoney.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <vector>

#include "engine/device/Settings.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/testing/TempFolder.h"
#include "game/frame/store/StagesParser.h"

namespace game::shop {
namespace {

using engine::PlayerPrefs;
using frame::StagesParser;

TEST(ShopMoney, EveryChangeIsStoredWithWhatItImpliesAndAnnouncedOnce) {
  engine::testing::TempFolder data;
  engine::Settings::Set("dataDir", data.path().string());
  StagesParser::currentMoney = 100;
  std::vector<int> announced;
  auto id = ShopMoney::Changed.Add([&](int coins) { announced.push_back(coins); });

  EXPECT_EQ(ShopMoney::Add(50), 150);
  EXPECT_FALSE(ShopMoney::Spend(151, [] { PlayerPrefs::SetInt("TotalBananas", 1); }));
  EXPECT_FALSE(ShopMoney::Spend(-5)) << "a negative price would pay the player";
  EXPECT_FALSE(PlayerPrefs::HasKey("TotalBananas")) << "a refused payment stores nothing";
  EXPECT_TRUE(ShopMoney::Spend(150, [] { PlayerPrefs::SetInt("TotalBananas", 1); }));
  EXPECT_EQ(StagesParser::currentMoney, 0);
  // The refused payments of 151 and -5 announce nothing, so only 100 + 50 and 150 - 150 appear.
  EXPECT_EQ(announced, (std::vector<int>{150, 0}));

  PlayerPrefs::Close();  // what is on disk, read back
  // The default of -1 tells a missing key from a stored 0.
  EXPECT_EQ(PlayerPrefs::GetInt("TotalMoney", -1), 0);
  EXPECT_EQ(PlayerPrefs::GetInt("TotalBananas"), 1);
  // Changed is static and outlives the test, while this handler refers to the local vector.
  ShopMoney::Changed.Remove(id);
  engine::Settings::Reset();
}

}  // namespace
}  // namespace game::shop
