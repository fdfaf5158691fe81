// The shop's tabs and sub-tabs, its power-up and banana purchases and its closing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/storage/PlayerPrefs.h"
#include "game/frame/store/StagesParser.h"
#include "game/shop/ShopManagerFull.h"
#include "game/shop/carousels/SwipeCarousels.h"
#include "game/shop/testing/ShopStage.h"

namespace game::shop {
namespace {

using engine::PlayerPrefs;
using frame::StagesParser;
using testing::ShopStage;

// Brackets both lock lengths: after tab 2 a call at 0.5 seconds is refused and one at 0.8 acts, as
// the lock is 0.75; after tab 3 the limit is 1.5, so 0.8 is still too early and 1.6 is enough.
TEST(ShopTabs, ATabCallDuringTheLockDoesNothing) {
  struct Case {
    int first;
    double wait;
    bool secondActs;
  };
  for (const Case& c : std::vector<Case>{{2, 0.5, false}, {2, 0.8, true}, {3, 0.8, false}, {3, 1.6, true}}) {
    ShopStage stage;
    stage.PriceList(ShopStage::Rows({}));
    ShopManagerFull& shop = stage.Open();
    shop.PozoviTab(c.first);
    stage.h.RunFor(c.wait);
    shop.PozoviTab(4);
    EXPECT_EQ(ShopManagerFull::AktivanTab, c.secondActs ? 4 : c.first) << c.first << " " << c.wait;
    // The carousel switch shows whether EnterTab really ran for tab 4, beyond the tab number
    // alone.
    EXPECT_EQ(ObjPowerUps::PowerUps, c.secondActs);
    // The tab number and carousel switches are static, so closing resets them before the next
    // case.
    shop.SkloniShop();
  }
}

TEST(ShopTabs, TheFirstOpeningIsRememberedAndTheOpenTabIsNotEnteredAgain) {
  StagesParser::odgledaoTutorial = 1;
  StagesParser::otvaraoShopNekad = 0;
  ShopStage stage;
  stage.PriceList(ShopStage::Rows({}));
  ShopManagerFull& shop = stage.Open();
  shop.PozoviTab(2);
  EXPECT_EQ(PlayerPrefs::GetString("OdgledaoTutorial"), "1#1");
  EXPECT_TRUE(ShopManagerFull::otvorenShop);
  EXPECT_TRUE(ObjShop::Shop && SwipeControlShop::controlEnabled);
  EXPECT_TRUE(stage.h.LogContains("Aktiviraj Shop pozvan"));

  // Waits out the 0.75 second lock; otherwise the second call would return at once and the checks
  // below would test nothing.
  stage.h.RunFor(0.8);
  // A changed amount and a shirt holder switched on by hand reveal that a repeated call still
  // refreshes the coins and hides the holder, though it stops before entering the tab.
  StagesParser::currentMoney = 77;
  shop.CustomizationShirts->SetActive(true);
  ObjShop::Shop = false;  // what entering the tab again would switch on
  shop.PozoviTab(2);
  EXPECT_FALSE(ObjShop::Shop);
  EXPECT_FALSE(shop.CustomizationShirts->activeSelf());
  EXPECT_EQ(ShopStage::Text(shop.CoinsNumber->transform(), "Coins Number"), "77");
  shop.PozoviTab(4);
  EXPECT_EQ(ShopManagerFull::AktivanTab, 2) << "the lock was taken";
}

// Tries the magnet one coin below its price of 100 and then with exactly 100, so an off-by-one in
// the comparison would show up on either side.
TEST(ShopTabs, PowerUpsAndBananasAreBoughtWithExactlyTheirPriceAndRefusedBelowIt) {
  ShopStage stage;
  stage.PriceList(ShopStage::Rows({}));
  ShopManagerFull& shop = stage.Open();
  StagesParser::powerup_doublecoins = StagesParser::powerup_shields = StagesParser::currentBananas = 0;
  StagesParser::powerup_magnets = 2;
  StagesParser::currentMoney = 99;
  shop.KupiMagnet();
  EXPECT_EQ(StagesParser::powerup_magnets, 2);
  // A refusal must leave no trace in storage, not only an unchanged counter.
  EXPECT_FALSE(PlayerPrefs::HasKey("PowerUps"));

  StagesParser::currentMoney = 100;
  shop.KupiMagnet();
  EXPECT_EQ(StagesParser::currentMoney, 0);
  EXPECT_EQ(StagesParser::powerup_magnets, 3);
  EXPECT_EQ(PlayerPrefs::GetString("PowerUps"), "0#3#0");
  // The default of -1 tells a stored balance of 0 from a missing key.
  EXPECT_EQ(PlayerPrefs::GetInt("TotalMoney", -1), 0);
  EXPECT_EQ(ShopStage::Text(shop.PowerUpsObjects[1]->transform(), "Magnet Number/Number"), "3");

  // Exactly one banana's price, so the balance has to end at zero again.
  StagesParser::currentMoney = 2000;
  shop.KupiBananu();
  EXPECT_EQ(StagesParser::currentBananas, 1);
  EXPECT_EQ(PlayerPrefs::GetInt("TotalBananas"), 1);
  EXPECT_EQ(StagesParser::currentMoney, 0);
  EXPECT_EQ(StagesParser::ServerUpdate, 1);
}

// Brings the shop into a state with a carousel running, the model moved and a hat previewed, then
// checks that a single SkloniShop call reverts all of it.
TEST(ShopTabs, ClosingFromTheCustomiseTabUndoesThePreviewAndSwitchesEverythingOff) {
  StagesParser::unlockedWorlds.fill(true);
  ShopStage stage;
  stage.PriceList(ShopStage::Rows({8, 3, 3}));
  ShopManagerFull& shop = stage.Open({8, 3, 3});
  shop.PozoviTab(3);
  // Passes the 0.4 second delay after which the carousel is switched on and the model moved.
  stage.h.RunFor(0.5);
  EXPECT_TRUE(ObjCustomizationHats::CustomizationHats && SwipeControlCustomizationHats::controlEnabled);
  EXPECT_EQ(shop.MajmunBobo->transform()->position(), shop.ShopCustomizationPozicija);
  ShopManagerFull::AktivanItemSesir = 4;
  shop.PreviewItem();
  // Asserted, because without a visible preview the check after closing would pass for nothing.
  ASSERT_TRUE(ShopStage::HatShown(4));

  shop.SkloniShop();
  EXPECT_FALSE(ShopStage::HatShown(4));
  EXPECT_EQ(shop.MajmunBobo->transform()->position(), shop.MainScenaPozicija);
  EXPECT_NEAR(ShopStage::Model("VaziduZivivaz")->eulerAngles().y, 104, 1e-3);
  EXPECT_FALSE(ObjCustomizationHats::CustomizationHats || SwipeControlCustomizationHats::controlEnabled);
  EXPECT_FALSE(ObjShop::Shop || ObjFreeCoins::FreeCoins || ObjPowerUps::PowerUps);
  EXPECT_FALSE(ShopManagerFull::otvorenShop);
  EXPECT_EQ(ShopManagerFull::AktivanTab, 0);
  EXPECT_EQ(ShopManagerFull::AktivanItemSesir, 998);
  EXPECT_EQ(ShopManagerFull::AktivanItemRanac, 998);
}

// Follows the routine in stages: the old holder goes at once, the new sub-tab becomes active after
// the 0.15 second pause, and the carousel switches only when the turn has ended.
TEST(ShopTabs, ASubTabChangeTurnsTheModelThenSwitchesItsCarousel) {
  ShopStage stage;
  stage.PriceList(ShopStage::Rows({}));
  ShopManagerFull& shop = stage.Open();
  shop.PozoviTab(3);
  // Lets the delayed AktivirajCustomization from entering the tab fire first, so that it cannot
  // switch a carousel on in the middle of the turn.
  stage.h.RunFor(0.5);
  // Starts the change with the hat carousel off as well, so any switch found on later comes from
  // the routine.
  shop.DeaktivirajCustomization();
  shop.PozoviCustomizationTab(2);
  EXPECT_FALSE(shop.CustomizationHats->activeSelf());
  EXPECT_EQ(ShopManagerFull::AktivanCustomizationTab, 1) << "after a pause";
  stage.h.RunFor(0.2);
  EXPECT_EQ(ShopManagerFull::AktivanCustomizationTab, 2);
  EXPECT_TRUE(shop.CustomizationShirts->activeSelf());
  EXPECT_EQ(shop.TrenutnoSelektovanaMajica, 999);
  EXPECT_FALSE(SwipeControlCustomizationShirts::controlEnabled) << "still turning";
  // Together with the 0.2 seconds before, this covers the pause and the roughly 0.6 second turn.
  stage.h.RunFor(0.7);
  EXPECT_TRUE(ObjCustomizationShirts::CustomizationShirts && SwipeControlCustomizationShirts::controlEnabled);
  EXPECT_FALSE(ObjCustomizationHats::CustomizationHats);
  const float turned = ShopStage::Model("VaziduZivivaz")->eulerAngles().y;
  // Only a range is checked, as the final angle depends on the frame steps and stays short of the
  // 150 degrees aimed at.
  EXPECT_GT(turned, 10);
  EXPECT_LT(turned, 150) << "the blend stops at t = 0.3";
}

// The two aspects lie on either side of the 1.5 limit: 4:3 is about 1.33 and moves the button,
// 16:9 is about 1.78 and does not.
TEST(ShopTabs, ANarrowScreenMovesTheBackButton) {
  for (float aspect : {4.0f / 3.0f, 16.0f / 9.0f}) {
    ShopStage stage;
    // Set before Open, so that the shop already sees this aspect when it is opened.
    stage.aspect = aspect;
    stage.PriceList(ShopStage::Rows({}));
    ShopManagerFull& shop = stage.Open();
    const engine::Vector3 at = shop.transform()->Find("ButtonBackShop")->localPosition();
    EXPECT_EQ(at == engine::Vector3(-1.58f, -0.8f, 0), aspect < 1.5f) << aspect;
  }
}

}  // namespace
}  // namespace game::shop
