// The old card shop as the full runner menu opens it: tabs, back button and
// back key, the paused variants on real time, the watch-video face, and the
// rows' drag with its bounds, coasting and single bounce.
#include "game/shop/ShopManager.h"

#include <gtest/gtest.h>

#include "engine/core/Camera.h"
#include "engine/core/Time.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/render/TextMesh.h"
#include "game/frame/store/StagesParser.h"
#include "game/runner/menus/MenuScenes.h"
#include "game/shop/ShopMoney.h"
#include "game/runner/testing/OldScreenFixture.h"

namespace game::shop {
namespace {

constexpr const char* kPanel = "ShopManager/_HolderShop";

class CardShopTest : public runner::testing::OldScreenFixture {
 protected:
  void Open(const char* button) {
    Launch(runner::menus::kMainMenuFullScene, [] { engine::PlayerPrefs::SetInt("TotalMoney", 75); });
    Tap(button);
    h.RunFor(0.7);  // open after 0.25 s, the card's arrival 0.4 s more
    ASSERT_TRUE(ShopManager::otvorenShop);
  }
  static bool Shown(const std::string& path) { return Obj(std::string(kPanel) + "/" + path) != nullptr; }
  static engine::Transform* Row(const char* card) {
    return engine::GameObject::Find(std::string(kPanel) + "/" + card)->transform()->GetChild(0);
  }
};

TEST_F(CardShopTest, TabsSwapCardsAndHeadersAndTheBackButtonClosesAfterItsClip) {
  Open("ButtonShop");
  EXPECT_TRUE(Shown("HolderShopCard"));
  EXPECT_FALSE(Shown("HolderFreeCoinsCard"));
  EXPECT_EQ(Obj(std::string(kPanel) + "/HolderFrame/ShopRamDesnoHolder/ShopRamDesno/FinishCoins/TextFreeCoinsUp1")
                ->GetComponent<engine::TextMesh>()->text, "75");
  frame::StagesParser::currentMoney = 75;
  ShopMoney::Add(25);  // paid while the panel stands: the total follows
  EXPECT_EQ(Obj(std::string(kPanel) + "/HolderFrame/ShopRamDesnoHolder/ShopRamDesno/FinishCoins/TextFreeCoinsUp1")
                ->GetComponent<engine::TextMesh>()->text, "100");
  for (auto [header, on] : {std::pair{"ShopHeaderOn", true}, {"ShopHeaderOff1", false},
                            {"ShopHeaderOn1", false}, {"ShopHeaderOff", true}})
    EXPECT_EQ(Shown(std::string("HolderHeader/") + header), on) << header;
  EXPECT_FLOAT_EQ(Obj(std::string(kPanel) + "/HolderShopCard")->transform()->position().x,
                  ShopManager::desnaGranica);

  Tap(std::string(kPanel) + "/HolderHeader/ShopHeaderOff");
  EXPECT_TRUE(Shown("HolderFreeCoinsCard"));
  EXPECT_FALSE(Shown("HolderShopCard"));
  for (auto [header, on] : {std::pair{"ShopHeaderOn", false}, {"ShopHeaderOff1", true},
                            {"ShopHeaderOn1", true}, {"ShopHeaderOff", false}})
    EXPECT_EQ(Shown(std::string("HolderHeader/") + header), on) << header;
  Tap(std::string(kPanel) + "/HolderHeader/ShopHeaderOff1");
  EXPECT_TRUE(Shown("HolderShopCard"));

  // A sub-card tap plays its click and names the pack; nothing is bought.
  TakePlays();
  Tap(std::string(kPanel) + "/HolderShopCard/HolderShopCardAnimation/Card2_Buy550");
  EXPECT_FALSE(TakePlays().empty());
  EXPECT_EQ(ShopManager::Instance()->temp->name(), "Card2_Buy550");
  EXPECT_TRUE(h.LogContains("Sta: 550"));
  EXPECT_EQ(engine::PlayerPrefs::GetInt("TotalMoney"), 100) << "nothing bought";

  TakePlays();
  Tap(std::string(kPanel) + "/HolderBack");
  EXPECT_FALSE(TakePlays().empty()) << "the click sound";
  h.RunFor(0.8);
  EXPECT_TRUE(ShopManager::otvorenShop);
  h.RunFor(0.1);
  EXPECT_FALSE(ShopManager::otvorenShop);
  EXPECT_EQ(Obj(kPanel), nullptr);
  engine::Vector3 parked = ShopManager::shopHolder->position();
  EXPECT_FLOAT_EQ(parked.x, -5);
  EXPECT_FLOAT_EQ(parked.y, -5);

  // The back key closes the panel when shown, and the menu stays; with the
  // panel hidden it is the menu's, which goes home without opening the panel.
  Tap("ButtonFreeCoins");
  h.RunFor(0.3);
  ASSERT_TRUE(ShopManager::otvorenShop);
  input.BackKey();
  h.RunFor(1);
  EXPECT_FALSE(ShopManager::otvorenShop);
  EXPECT_EQ(Active(), runner::menus::kMainMenuFullScene);
  input.BackKey();
  h.RunFor(1);
  EXPECT_FALSE(ShopManager::otvorenShop);
  EXPECT_EQ(Active(), "MainScene");
}

TEST_F(CardShopTest, PausedTheShopOpensAtOnceAndClosesOnTheRealClock) {
  Launch(runner::menus::kMainMenuFullScene);
  auto* shop = ShopManager::Instance();
  shop->VideoNotAvailable();
  engine::Time::SetTimeScale(0);
  ShopManager::freeCoinsPreparation_Paused();
  EXPECT_TRUE(ShopManager::otvorenShop);
  EXPECT_TRUE(Shown("HolderFreeCoinsCard"));
  EXPECT_FALSE(ShopManager::videoNotAvailable) << "the watch-video face is back";
  EXPECT_TRUE(Shown("HolderFreeCoinsCard/HolderFreeCoinsCardAnimation/Card3_FC_WatchVideo/HolderCard"));
  EXPECT_FALSE(Shown("HolderFreeCoinsCard/HolderFreeCoinsCardAnimation/Card3_FC_WatchVideo/HolderCard_NotAvailable"));
  shop->FreeCoinsCardPaused();
  h.RunFor(0.6);  // the arrival clip by real time
  EXPECT_FLOAT_EQ(Row("HolderFreeCoinsCard")->localPosition().x, 0);

  Tap(std::string(kPanel) + "/HolderBack");
  h.RunFor(0.8);
  EXPECT_TRUE(ShopManager::otvorenShop);
  h.RunFor(0.1);
  EXPECT_FALSE(ShopManager::otvorenShop) << "0.85 s of real time at time scale 0";
  engine::Time::SetTimeScale(1);
}

TEST_F(CardShopTest, ARowDragsOnlyWithEnoughCardsForTheScreenAndCoastsToOneBounce) {
  Open("ButtonShop");
  engine::Camera* camera = engine::Camera::main();
  struct Case { const char* card; const char* sub; float aspect; bool drags; };
  for (Case c : {Case{"HolderFreeCoinsCard", "Card2_FC_Follow", 16.0f / 9, false},
                 {"HolderFreeCoinsCard", "Card2_FC_Follow", 4.0f / 3, true},
                 {"HolderShopCard", "Card2_Buy550", 16.0f / 9, true}}) {
    camera->SetAspect(c.aspect);
    ShopManager::RescaleShop();  // as the menu does when it starts on such a screen
    if (std::string(c.card) == "HolderShopCard")
      ShopManager::shopPreparation_Paused();
    else
      ShopManager::freeCoinsPreparation_Paused();
    h.Step();
    engine::Transform* row = Row(c.card);
    float before = row->position().x;
    std::string sub = std::string(kPanel) + "/" + c.card + "/" + row->gameObject()->name() + "/" + c.sub;
    engine::Vector2 from = At(sub);
    input.Press(from);
    h.Step();
    // The bound: 1.5 + 2e(n-1) + e left of the right frame.
    float e = Obj(sub)->GetComponent<engine::BoxCollider>()->WorldHalfExtents().x;
    int n = row->childCount();
    EXPECT_NEAR(ShopManager::levaGranica,
                ShopManager::shopDesnaIvica->position().x - 1.5f - 2 * e * (n - 1) - e, 1e-4f);
    // Lifted while still moving left.
    for (int k = 1; k <= 10; ++k) input.Move({from.x - 40.0f * k, from.y});  // a frame each
    float dragged = row->position().x;
    input.Release();
    h.Step();
    EXPECT_EQ(dragged < before, c.drags) << c.card << " at " << c.aspect;
    if (!c.drags) continue;
    EXPECT_GE(dragged, ShopManager::levaGranica) << "a drag is clamped";
    // Hard left past the bound: it coasts on unclamped, then bounces back once.
    float lowest = row->position().x;
    for (int k = 0; k < 200; ++k) {
      h.Step();
      lowest = std::min(lowest, row->position().x);
    }
    float end = row->position().x;
    EXPECT_LE(lowest, ShopManager::levaGranica + 0.01f);
    EXPECT_GT(end, lowest);
    EXPECT_LE(end - lowest, 0.9375f + 1e-3f) << "one bounce of 0.075 shrinking by 0.92";
  }
}

}  // namespace
}  // namespace game::shop
