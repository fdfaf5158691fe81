// The hub as a player taps it: the world-map entries behind the closing door,
// the platformer, the shop, the back key's order and the monkey.
#include "game/maps/MainScene.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/device/Application.h"
#include "engine/device/Settings.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/testing/Harness.h"
#include "engine/testing/InputDriver.h"
#include "engine/testing/TempFolder.h"
#include "game/frame/configs/ConfigManager.h"
#include "game/frame/sound/PlaySounds.h"
#include "game/frame/store/StagesParser.h"
#include "game/frame/testing/FixtureCatalog.h"
#include "game/maps/MapScenes.h"
#include "game/maps/rewards/CalendarTime.h"
#include "game/maps/rewards/DailyRewards.h"
#include "game/maps/rewards/TimeReward.h"
#include "game/shop/carousels/SwipeCarousels.h"
#include "game/shop/ShopManagerFull.h"
#include "game/shop/WatchVideoProperties.h"
#include "game/sidegames/platformer/PlatformerScenes.h"
#include "game/testing/LabelOverflow.h"

namespace game::maps {
namespace {

using engine::GameObject;
using engine::PlayerPrefs;
using shop::ShopManagerFull;

std::string Active() { return engine::SceneManager::GetActiveScene().name(); }

// Each test gets a fresh data folder, harness and scene registration, launches on an empty scene
// and enters the hub itself through OpenHub. That gap is where a test writes the saved values and
// static fields that the hub reads as it opens.
class HubTest : public ::testing::Test {
 protected:
  HubTest() {
    engine::Settings::Set("dataDir", data.path().string());
    // The shop flag and the map type are static and outlive a test, so they are put back here; a
    // value left by the previous test could otherwise satisfy a check by itself.
    ShopManagerFull::otvorenShop = false;
    frame::StagesParser::currentMapType = 0;
    h.RegisterScene("Start", 0, [](engine::Scene&) {});
    maps::Register();
    sidegames::platformer::Register();
    h.Launch();
  }
  // The body runs before the members are destroyed, so the preferences are closed while the
  // temporary folder still exists. Settings and Application are global too: the data folder's path
  // and the quit flag must not reach the next test.
  ~HubTest() override {
    PlayerPrefs::Close();
    engine::Settings::Reset();
    engine::Application::Reset();
  }
  // The one step lets the scene's first frame run before a test taps or looks. Saved values have
  // to be written before this call when the hub should find them at its opening.
  void OpenHub() {
    h.LoadScene("MainScene");
    h.Step();
  }
  // The hub's component sits on the main camera and is dereferenced unchecked, so call this only
  // while MainScene is the active scene, and fetch it again after another load.
  static MainScene& Hub() { return *engine::Camera::main()->GetComponent<MainScene>(); }
  // The offset is in world units and is added before the projection, so it moves with the object
  // and not with the screen size. Find's result is used unchecked: the path must lead to an object
  // that is present and active.
  static engine::Vector2 ScreenPointOf(std::string_view path, engine::Vector3 offset = {}) {
    auto p = engine::Camera::main()->WorldToScreenPoint(
        GameObject::Find(path)->transform()->position() + offset);
    return {p.x, p.y};
  }
  void Tap(std::string_view path, engine::Vector3 offset = {}) {
    input.Tap(ScreenPointOf(path, offset));
  }
  static bool DoorState(const char* state) {
    return GameObject::Find("Loading Animation Vrata")
        ->GetComponent<engine::Animator>()
        ->GetCurrentAnimatorStateInfo()
        .IsName(state);
  }

  engine::testing::TempFolder data;
  engine::testing::Harness h;
  engine::testing::InputDriver input{h};
};

TEST_F(HubTest, WorldMapEntriesSaveTheChestCloseTheDoorAndOpenTheirMapAfterTheWait) {
  struct Case {
    const char* button;
    const char* scene;
    int mapType;
  };
  // Three of the four entries open the same scene, so the name alone can't tell them apart; the
  // map type, 2, 3 or 4, shows which one was tapped.
  for (Case c : std::vector<Case>{{"Play", "All Maps", 1},
                                  {"SafeBtn", "All Maps Common", 2},
                                  {"EnglishBtn", "All Maps Common", 3},
                                  {"ButtonFacebook", "All Maps Common", 4}}) {
    OpenHub();
    // An earlier round of the loop has already stored this key. Deleting it makes the check below
    // prove that this tap saved it.
    PlayerPrefs::DeleteKey("VremeQuit");
    Tap(c.button);
    EXPECT_TRUE(DoorState("Loading Close Door")) << c.button;
    EXPECT_TRUE(PlayerPrefs::HasKey("VremeQuit"));
    EXPECT_NEAR(PlayerPrefs::GetFloat("VremeBrojaca"), TimeReward::VremeBrojaca, 0.05);
    Tap(c.button);  // a second tap while the door closes
    EXPECT_TRUE(h.LogContains("[MainScene] 世界地图入口已在进行中，忽略重复点击"));
    // Two windows bracket the 1.1 s wait: after 1.0 s the hub must still be active, and within 0.5
    // s more, by 1.5 s at the latest, the map must be.
    h.RunFor(1.0);
    EXPECT_EQ(Active(), "MainScene") << c.button << ": the door takes 1.1 s";
    ASSERT_TRUE(h.RunUntil([&] { return Active() == c.scene; }, 0.5)) << c.button;
    EXPECT_EQ(frame::StagesParser::currentMapType, c.mapType);
  }
  EXPECT_TRUE(h.LogContains("当前世界地图类型: 4"));
}

TEST_F(HubTest, AMapTableThatCannotLoadReopensTheDoorAndLeavesTheHubUsable) {
  frame::testing::FixtureCatalog catalog;
  engine::Settings::Set("dataDir", data.path().string());
  // The catalog holds one text, Notes, and no MapAll table, which is what makes the entry's load
  // fail.
  catalog.Text("Notes", "x", {"Misc"}).Install();
  // ConfigManager is a singleton that outlives a test. Dropping its tables before the hub opens
  // keeps a MapAll loaded earlier from hiding the failure.
  frame::ConfigManager::Instance().ReleaseAll();
  OpenHub();
  Tap("SafeBtn");
  ASSERT_TRUE(h.RunUntil([this] { return h.LogContains("MapAll 配置表加载失败"); }, 3.0));
  EXPECT_TRUE(h.LogContains("MapAll 配置表加载失败，无法继续执行 otvoriSafeEducationNivo",
                            engine::LogLevel::Error));
  EXPECT_TRUE(h.LogContains("异步加载 MapAll 配置表失败: ", engine::LogLevel::Error));
  EXPECT_TRUE(DoorState("Loading Open Door"));
  EXPECT_EQ(Active(), "MainScene");
  EXPECT_FALSE(Hub().EntryRunning()) << "a later tap may try again";
}

TEST_F(HubTest, TheCastleOpensThePlatformerAtOnceAndAReadyChestPaysWhereItIsTapped) {
  OpenHub();
  Tap("KNIGHT HOLDER");
  // One step is enough here because the castle doesn't wait for the door as the world-map entries
  // do.
  h.Step();
  EXPECT_EQ(Active(), "KnightMenu");
  EXPECT_TRUE(h.LogContains("[MainScene] 点击 KNIGHT HOLDER，开始执行 KnightMenu 跳转逻辑"));
  EXPECT_FALSE(h.LogContains("KNIGHT HOLDER 上未找到 Collider 组件", engine::LogLevel::Warning));
  EXPECT_TRUE(PlayerPrefs::HasKey("VremeQuit") && PlayerPrefs::HasKey("VremeBrojaca"))
      << "every road out of the hub stores when it left";

  PlayerPrefs::SetFloat("VremeBrojaca", 0.5f);  // ready at the hub's start
  frame::StagesParser::currentMoney = 40;
  OpenHub();
  ASSERT_TRUE(TimeReward::PokupiTimeNagradu);
  // Three taps try for the same chest: two on its body and one on the label inside it. Starting
  // from 40, one payment of 100 gives 140; a second would give 240.
  Tap("Kovceg");
  Tap("Kovceg");
  Tap("Kovceg/Text/Collect");
  h.Step();
  EXPECT_EQ(Active(), "MainScene");
  EXPECT_EQ(frame::StagesParser::currentMoney, 140) << "paid once";
  EXPECT_EQ(PlayerPrefs::GetInt("TotalMoney"), 140);
}

// Whatever road leaves the hub, coming back the same day pays nothing again.
TEST_F(HubTest, TheDailyRewardAndTheChestPayOnceOverTwoCastleVisitsInADay) {
  // The saved quit time lies 86400 s, one day, back, so the first opening counts as a new day and
  // raises the level from 1 to 2. The visits after it fall on the same day and must leave the
  // level at 2.
  PlayerPrefs::SetString("VremeQuit", CalendarTime::Now().PlusSeconds(-86400).ToText());
  PlayerPrefs::SetInt("LevelReward", 1);
  PlayerPrefs::SetFloat("VremeBrojaca", 0.5f);
  frame::StagesParser::currentMoney = 0;
  for (int visit = 0; visit < 3; ++visit) {
    OpenHub();
    h.RunFor(0.5);
    // The tap comes only when the level has risen once more. On visit 0 that is 2, worth 200
    // coins; on visit 1 it would take a level of 3, so a reward wrongly offered again would be
    // collected and spoil the totals below.
    if (DailyRewards::LevelReward == 2 + visit) Tap("DailyReward/ButtonCollect");
    h.RunFor(0.2);
    if (TimeReward::PokupiTimeNagradu) Tap("Kovceg");
    h.RunFor(3.0);  // the count-up and the panels' leave
    Tap("KNIGHT HOLDER");
    ASSERT_TRUE(h.RunUntil([] { return Active() == "KnightMenu"; }, 1.0)) << visit;
  }
  EXPECT_EQ(DailyRewards::LevelReward, 2);
  EXPECT_EQ(frame::StagesParser::currentMoney, 200 + TimeReward::kCoins);
  EXPECT_EQ(PlayerPrefs::GetInt("TotalMoney"), 200 + TimeReward::kCoins);
}

// The coins tab says what its numbers are: a video card paying its reward,
// and the coins owned, each number behind a coin.
TEST_F(HubTest, TheCoinsTabShowsAVideoCardWithItsRewardAndTheCoinsOwnedBesideACoin) {
  frame::StagesParser::currentMoney = 250;
  OpenHub();
  Tap("FreeCoins");
  h.RunFor(1.0);
  const std::string card = "Shop/1 Free Coins/Free Coins Tabovi/ShopFCWatchVideo";
  // A path that finds nothing yields a text that no check expects, so the test reports a mismatch
  // and does not crash on a null pointer.
  auto text = [](const std::string& path) {
    GameObject* obj = GameObject::Find(path);
    return obj ? obj->GetComponent<engine::TextMesh>()->text : "<missing>";
  };
  EXPECT_EQ(text(card + "/Text/Watch Video"), "Watch Video");
  EXPECT_NE(GameObject::Find(card)->GetComponent<engine::BoxCollider2D>(), nullptr) << "the card takes the tap";
  struct Field {
    std::string path, number;
  } fields[] = {{card + "/Polje za unos COINA U shopu - Shop", std::to_string(frame::StagesParser::watchVideoReward)},
                {"Shop/Shop Interface/Coins", "250"}};
  for (const Field& f : fields) {
    EXPECT_EQ(text(f.path + "/Coins Number"), f.number);
    GameObject* coin = GameObject::Find(f.path + "/Coin");
    ASSERT_NE(coin, nullptr) << f.path;
    // The coin's right edge must lie left of the number's left edge, so the two stand side by side
    // without overlapping.
    EXPECT_LT(coin->GetComponent<engine::SpriteRenderer>()->bounds().max().x,
              GameObject::Find(f.path + "/Coins Number")->GetComponent<engine::TextMesh>()->bounds().min().x)
        << f.path;
  }
  for (const auto& o : testing::MeasureLabels())
    if (o.path.rfind("Shop/", 0) == 0) ADD_FAILURE() << o.Describe();
}

// Offline a child still earns coins: the video card's stand-in pays at once,
// and every coin label follows. Too few coins for a buy shakes the coins held.
TEST_F(HubTest, TheVideoCardPaysItsRewardAndTooFewCoinsAnswer) {
  frame::StagesParser::currentMoney = 250;
  // The flag is static, so it is cleared first; only then does finding it true at the end show
  // that this tap set it.
  shop::WatchVideoProperties::odgledanVideo = false;
  OpenHub();
  Tap("FreeCoins");
  h.RunFor(1.0);
  Tap("ButtonPowerUps");
  h.RunFor(1.0);
  Tap("Shop POWERUP Shield");  // 500
  auto* coins = GameObject::Find("Shop/Shop Interface/Coins");
  EXPECT_TRUE(coins->GetComponent<engine::Animation>()->IsPlaying("Not Enough Coins"));
  EXPECT_EQ(frame::StagesParser::currentMoney, 250);
  h.RunFor(1.0);
  Tap("ButtonFreeCoins");
  h.RunFor(1.0);
  Tap("Shop/1 Free Coins/Free Coins Tabovi/ShopFCWatchVideo");
  const int paid = 250 + frame::StagesParser::watchVideoReward;
  EXPECT_EQ(frame::StagesParser::currentMoney, paid);
  EXPECT_EQ(PlayerPrefs::GetInt("TotalMoney"), paid);
  EXPECT_TRUE(shop::WatchVideoProperties::odgledanVideo);
  // The amount and the saved total change with the tap itself; the labels are read a frame later,
  // hence the step.
  h.Step();
  for (const char* label : {"Shop/Shop Interface/Coins/Coins Number", "CoinsReward/Coins Number"})
    EXPECT_EQ(GameObject::Find(label)->GetComponent<engine::TextMesh>()->text, std::to_string(paid)) << label;
}

// The wardrobe turns the monkey; a flat drawing turned shows its mirrored
// side and stays whole, through the sub-tabs and after the shop closes.
TEST_F(HubTest, TheMonkeyIsWholeAfterTheWardrobeTurnsIt) {
  OpenHub();
  auto width = [] {
    return GameObject::Find("MonkeyHolder/VaziduZivivaz")->GetComponent<engine::SpriteRenderer>()->bounds().size.x;
  };
  const float whole = width();
  Tap("Custumization");
  h.RunFor(1.6);
  Tap("2TShirtsShopTab");
  h.RunFor(1.0);
  EXPECT_NEAR(width(), whole, 0.01f) << "turned for the shirts";
  Tap("ButtonBackShop");
  h.RunFor(1.0);
  // Squashed by a real 104 degree turn, the monkey would keep only |cos 104|, about 0.24, of its
  // width. FlatTurn keeps the width and, as the cosine is negative, makes the x scale negative.
  EXPECT_NEAR(width(), whole, 0.01f) << "after the 104 degree turn";
  EXPECT_LT(GameObject::Find("MonkeyHolder/VaziduZivivaz")->transform()->localScale().x, 0) << "its other side";
}

TEST_F(HubTest, ShopEntriesSlideTheShopInAtTheirTab) {
  OpenHub();
  Tap("FreeCoins");
  auto* shop = GameObject::Find("Shop");
  EXPECT_TRUE(shop->GetComponent<engine::Animation>()->IsPlaying("MeniDolazak"));
  EXPECT_TRUE(ShopManagerFull::otvorenShop);
  EXPECT_EQ(ShopManagerFull::AktivanTab, 1);
  EXPECT_TRUE(shop->transform()->Find("1 Free Coins")->gameObject()->activeSelf());
  EXPECT_FALSE(shop->transform()->Find("3 Customize")->gameObject()->activeSelf());
  h.RunFor(0.8);  // past the tab lock
  Tap("Shop/ButtonCustomize");
  EXPECT_EQ(ShopManagerFull::AktivanTab, 3);
  EXPECT_EQ(ShopManagerFull::AktivanCustomizationTab, 1);
  EXPECT_TRUE(shop->transform()->Find("3 Customize/Customize Tabovi/1Hats")->gameObject()->activeSelf());
  Tap("Shop/ButtonBackShop");
  // Closing resets the flag and the tab at once, without waiting for the shop to leave. Tab 0 is
  // the closed state.
  EXPECT_FALSE(ShopManagerFull::otvorenShop);
  EXPECT_EQ(ShopManagerFull::AktivanTab, 0);
}

TEST_F(HubTest, TheBackKeyClosesSettingsThenShopThenLeaderboardThenQuits) {
  OpenHub();
  MainScene& hub = Hub();
  // All three layers are opened at once so that the order of closing shows. The leaderboard is
  // only set as a flag; its panel is not needed for the key's order.
  hub.PrikaziSettings();
  ShopManagerFull::ShopObject->PozoviTab(2);
  hub.LeaderboardOtvoren = true;

  // While this child is active the key must change nothing, although settings, shop and
  // leaderboard are all open.
  GameObject::Find("Loading Buffer HOLDER")->transform()->GetChild(0)->gameObject()->SetActive(true);
  input.BackKey();
  EXPECT_TRUE(hub.SettingsOtvoren) << "not while the busy overlay is shown";
  GameObject::Find("Loading Buffer HOLDER")->transform()->GetChild(0)->gameObject()->SetActive(false);

  struct Step {
    bool settings, shop, leaderboard, quitting;
  };
  // Each row is the state after one more press. A press closes a single layer, settings first, and
  // only the fourth, with nothing left open, quits.
  for (Step s : std::vector<Step>{{false, true, true, false},
                                  {false, false, true, false},
                                  {false, false, false, false},
                                  {false, false, false, true}}) {
    input.BackKey();
    EXPECT_EQ(hub.SettingsOtvoren, s.settings);
    EXPECT_EQ(ShopManagerFull::otvorenShop, s.shop);
    EXPECT_EQ(hub.LeaderboardOtvoren, s.leaderboard);
    EXPECT_EQ(engine::Application::isQuitting(), s.quitting);
  }
}

TEST_F(HubTest, ThePressFeedbackGrowsTheButtonAndATapNeedsTheSameNameAtTheRelease) {
  OpenHub();
  auto* settings = GameObject::Find("ButtonSettings");
  const engine::Vector3 scale = settings->transform()->localScale();
  input.Press(ScreenPointOf("ButtonSettings"));
  EXPECT_NEAR(settings->transform()->localScale().x, scale.x * 1.2f, 1e-5);
  // The finger goes down on the button and comes up over Island. The names differ, so the press
  // counts as no tap and settings stay closed.
  input.Move(ScreenPointOf("Island"));
  input.Release();
  EXPECT_EQ(settings->transform()->localScale(), scale);
  EXPECT_FALSE(Hub().SettingsOtvoren);
  input.Press(ScreenPointOf("Play"));
  EXPECT_EQ(GameObject::Find("Play")->transform()->localScale(), engine::Vector3::one())
      << "no feedback on the islands sign";
  input.Move(ScreenPointOf("Island"));
  input.Release();
  // Longer than the 1.1 s a world-map entry takes, so a door started by the cancelled press would
  // have changed the scene by now.
  h.RunFor(1.5);
  EXPECT_EQ(Active(), "MainScene");
  Tap("ButtonSettings");
  EXPECT_TRUE(Hub().SettingsOtvoren);
}

TEST_F(HubTest, TheMonkeyIsFoundFromAnyPartOfItOrItsDrawing) {
  OpenHub();
  MainScene& hub = Hub();
  Tap("MonkeyHolder/VaziduZivivaz/ZozedorIdediva_LP");
  EXPECT_EQ(hub.lastTapped, MainScene::kMonkey);
  EXPECT_TRUE(h.LogContains("[MainScene] 开始猴子眩晕效果，持续时间: 2秒"));
  // An ear: outside the body's collider, inside the drawing.
  Tap("MonkeyHolder/VaziduZivivaz", {-1.1f, 0.75f, 0});
  EXPECT_TRUE(h.LogContains("[MainScene] Bounds 检测到猴子对象: ZozedorIdediva_LP"));
  EXPECT_EQ(hub.lastTapped, MainScene::kMonkey);
  h.RunFor(2.5);
  EXPECT_TRUE(h.LogContains("[MainScene] 猴子眩晕效果结束，已恢复原始状态"));

  auto* model = GameObject::Find("MonkeyHolder/VaziduZivivaz");
  auto* deep = model->transform()->Find("ROOT/Hip/Spine/3");
  engine::Transform* far = deep;
  // The starting bone lies 4 levels below the model, and 20 more put the last one at level 24.
  // That is past the 20 levels searched, so it keeps its own name although it hangs under the
  // monkey.
  for (int i = 0; i < 20; ++i) far = GameObject::Create("Bone", far)->transform();
  auto* other = GameObject::Create("Shadow", GameObject::Find("MonkeyHolder")->transform());
  struct Case {
    engine::Transform* hit;
    std::string name;
  };
  // Parts of the monkey within reach map to one shared name. Other objects keep their own, even a
  // child of the chest, and a null hit gives an empty name and no crash.
  for (const Case& c : std::vector<Case>{
           {deep, MainScene::kMonkey},
           {model->transform(), MainScene::kMonkey},
           {far, "Bone"},  // more than 20 levels below the model
           {other->transform(), "Shadow"},
           {GameObject::Find("Kovceg")->transform(), "Kovceg"},  // the chest is its own target
           {GameObject::Find("Kovceg")->transform()->Find("Text/Collect"), "Collect"},
           {nullptr, ""}})
    EXPECT_EQ(hub.NormalizeClickedObjectName(c.hit), c.name) << MainScene::GetTransformPath(c.hit);
}

TEST_F(HubTest, ANewDaysPanelArrivesAndItsRewardIsCollectedOnce) {
  // One day back with level 2 saved: opening the hub makes it day 3, whose reward is 300.
  PlayerPrefs::SetString("VremeQuit", CalendarTime::Now().PlusSeconds(-86400).ToText());
  PlayerPrefs::SetInt("LevelReward", 2);
  frame::StagesParser::currentMoney = 0;
  OpenHub();
  ASSERT_EQ(DailyRewards::LevelReward, 3);
  EXPECT_TRUE(GameObject::Find("DailyReward")->GetComponent<engine::Animation>()->IsPlaying("DailyDolazak"));
  h.RunFor(0.5);
  // Today's tile stands in the light.
  GameObject* light = GameObject::Find("DailyReward/SpotLight");
  ASSERT_TRUE(light && light->GetComponent<engine::SpriteRenderer>()->sprite);
  // One comparison serves both tiles: the light's x must be within 0.01 of Day 3 and must not be
  // that near Day 1.
  for (auto* other : {"DailyReward/Day 1", "DailyReward/Day 3"})
    EXPECT_EQ(std::abs(light->transform()->position().x - GameObject::Find(other)->transform()->position().x) < 0.01f,
              std::string(other) == "DailyReward/Day 3")
        << other;
  Tap("DailyReward/Day 2");  // not today's
  EXPECT_EQ(frame::StagesParser::currentMoney, 0);
  Tap("DailyReward/Day 3");
  EXPECT_EQ(frame::StagesParser::currentMoney, 300);
  EXPECT_EQ(PlayerPrefs::GetInt("TotalMoney"), 300);
  // The collect button's collider is off now: the same reward cannot come twice.
  Tap("DailyReward/ButtonCollect");
  EXPECT_EQ(frame::StagesParser::currentMoney, 300);
  EXPECT_FALSE(PlayerPrefs::HasKey("ProveriVreme"));
  // The coin count-up follows after 1.15 s, the panels leave 1.2 s later.
  h.RunFor(2.5);
  // 1.15 s and 1.2 s make 2.35 s, so after 2.5 s the leaving animation has begun and is still
  // playing.
  EXPECT_TRUE(GameObject::Find("DailyReward")->GetComponent<engine::Animation>()->IsPlaying("DailyOdlazak"));
}

TEST_F(HubTest, TheOpeningChecksTheMonkeyAndSetsTheMarkersAndTheFriendsList) {
  // Set before the hub opens, because the markers take their state from these fields at the
  // opening. A marker shows that its setting is off, so the two values are chosen to differ.
  frame::PlaySounds::soundOn = false;
  frame::PlaySounds::musicOn = true;
  OpenHub();
  for (const char* line : {"[MainScene] ========== 开始检查猴子对象设置 ==========",
                           "[MainScene] 找到 MonkeyHolder: MonkeyHolder",
                           "[MainScene] 找到 VaziduZivivaz: MonkeyHolder/VaziduZivivaz",
                           "[MainScene] ZozedorIdediva_LP 碰撞器信息: 类型=BoxCollider2D, 启用=True, IsTrigger=False",
                           "[MainScene] ZozedorIdediva_LP 及其子对象共有 1 个碰撞器：",
                           "[MainScene] ========== 猴子对象设置检查完成 =========="})
    EXPECT_TRUE(h.LogContains(line)) << line;
  MainScene& hub = Hub();
  auto marker = [&](int tab) {
    return hub.SettingsObjects[tab]->transform()->Find("Shop Tab Element Selected")->gameObject()->activeSelf();
  };
  EXPECT_TRUE(marker(2)) << "sound off";
  EXPECT_FALSE(marker(1)) << "music on";
  ASSERT_EQ(hub.FriendsObjects.size(), 10u);
  EXPECT_TRUE(hub.FriendsObjects[1]->activeSelf());
  EXPECT_FALSE(hub.FriendsObjects[0]->activeSelf());
  EXPECT_TRUE(hub.FriendsObjects[1]->transform()->Find("FB Invite")->gameObject()->activeSelf());
  frame::PlaySounds::soundOn = true;
}

TEST_F(HubTest, ATapOnAnItemJumpsItsCarouselThere) {
  OpenHub();
  Tap("Custumization");
  h.RunFor(0.5);
  auto* swipe = shop::ObjCustomizationHats::swipeCtrl.Get();
  ASSERT_NE(swipe, nullptr);
  Tap("Shop/3 Customize/Customize Tabovi/1Hats/Hats 3");
  // Carousel values run backwards: item n of N sits at N - n, so the last item is at 0.
  EXPECT_EQ(swipe->currentValue, 0);  // three hats: 3 - 3
  h.Step();
  // The selection is a zero-based index, so Hats 3 is 2. It is read after the step, once the
  // carousel has had a frame to settle on the item.
  EXPECT_EQ(ShopManagerFull::AktivanItemSesir, 2) << "the centred item is selected";

  // Twelve hats: "Hats 12" also begins with "Hats 1"; the longer match wins.
  auto* hats = GameObject::Find("Shop/3 Customize/Customize Tabovi/1Hats");
  auto* shop = ShopManagerFull::ShopObject.Get();
  // Each new hat joins both the scene and the shop's list, bringing the count to 12. Were the tap
  // below taken for Hats 1, the value would be 12 - 1 = 11 and not 0.
  for (int i = 4; i <= 12; ++i) {
    auto* item = GameObject::Create("Hats " + std::to_string(i), hats->transform());
    item->transform()->SetLocalPosition({-4.0f + 0.3f * i, -2.6f, 0});
    shop->HatsObjects.push_back(item);
  }
  // Of the nine added hats only this one gets a collider here, as only it is tapped. Its width of
  // 0.25 is less than the 0.3 between neighbours.
  GameObject::Find("Shop/3 Customize/Customize Tabovi/1Hats/Hats 12")
      ->AddComponent<engine::BoxCollider2D>()
      ->SetSize({0.25f, 0.25f});
  Tap("Shop/3 Customize/Customize Tabovi/1Hats/Hats 12");
  EXPECT_EQ(swipe->currentValue, 0);  // 12 - 12
  Tap("Shop/3 Customize/Customize Tabovi/1Hats/Hats 2");
  EXPECT_EQ(swipe->currentValue, 10);

  Tap("Shop/3 Customize/ZidFooterShop/2TShirtsShopTab");
  h.RunFor(0.2);  // the sub-tab changes after its 0.15 s pause
  EXPECT_EQ(ShopManagerFull::AktivanCustomizationTab, 2);
  EXPECT_TRUE(GameObject::Find("Shop/3 Customize/Customize Tabovi/2Shirts") != nullptr);
  // Find passes over inactive objects, so null is the expected answer for the sub-tab that was
  // left.
  EXPECT_EQ(GameObject::Find("Shop/3 Customize/Customize Tabovi/1Hats"), nullptr) << "hidden";
}

}  // namespace
}  // namespace game::maps
