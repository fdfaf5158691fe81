// The hub's panels as a child taps them: the settings states and the back
// key, a language change, the resets, the log-out, the daily collect and
// the magic box, and the web pages.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/device/Application.h"
#include "engine/device/Settings.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "engine/testing/Harness.h"
#include "engine/testing/InputDriver.h"
#include "engine/testing/TempFolder.h"
#include "game/frame/store/StagesParser.h"
#include "game/frame/text/LanguageManager.h"
#include "game/frame/update/CheckInternetConnection.h"
#include "game/maps/MainScene.h"
#include "game/maps/hub/ResetConfirm.h"
#include "game/maps/MapScenes.h"
#include "game/maps/rewards/DailyRewards.h"
#include "game/net/ProtobuffManager.h"
#include "game/shop/ShopManagerFull.h"
#include "game/testing/LabelOverflow.h"
#include "game/shop/carousels/SwipeCarousels.h"
#include "tests/support/LoopbackEventLog.h"
#include "tests/support/RunUntilNetwork.h"

namespace game::maps {
namespace {

using engine::GameObject;
using engine::PlayerPrefs;
using frame::LanguageManager;
using frame::StagesParser;

// Fixture that launches the game on an empty start scene with its own temporary data folder, so
// stored values cannot pass from one test to the next. Static game values do outlive a fixture,
// which is why the constructor and destructor put several of them back by hand.
class HubPanelsTest : public ::testing::Test {
 protected:
  // The folder, the language and the scene list are set before Launch, so the launch already runs
  // with them in place.
  HubPanelsTest() {
    engine::Settings::Set("dataDir", data.path().string());
    shop::ShopManagerFull::otvorenShop = false;
    LanguageManager::chosenLanguage = "_en";
    h.RegisterScene("Start", 0, [](engine::Scene&) {});
    maps::Register();
    h.Launch();
  }
  // This body runs before the members are destroyed, so the prefs are closed while the temporary
  // folder still exists.
  ~HubPanelsTest() override {
    PlayerPrefs::Close();
    engine::Settings::Reset();
    engine::Application::Reset();
    DailyRewards::LevelReward = 0;
    LanguageManager::chosenLanguage = "_en";
  }
  // The single step gives the loaded scene one frame before a test looks things up or taps.
  void OpenHub() {
    h.LoadScene("MainScene");
    h.Step();
  }
  // The component sits on the main camera's object. The reference belongs to the scene now loaded,
  // so fetch it again after another OpenHub.
  static MainScene& Hub() { return *engine::Camera::main()->GetComponent<MainScene>(); }
  // Aims at the object's position on screen and does not call the object itself, so whatever lies
  // on top there gets the tap. The ASSERT leaves only this helper: the calling test goes on after
  // a failure.
  void Tap(std::string_view path) {
    GameObject* obj = GameObject::Find(path);
    ASSERT_NE(obj, nullptr) << path;
    auto p = engine::Camera::main()->WorldToScreenPoint(obj->transform()->position());
    input.Tap({p.x, p.y});
  }
  // By path from an active root; the rest of the path may be hidden.
  static GameObject* At(std::string_view path) {
    // "Shop/ButtonShop/Caption" splits into the root "Shop" and the rest "ButtonShop/Caption".
    // Only the root must be active, because Transform::Find also reaches hidden children.
    const auto slash = path.find('/');
    GameObject* root = GameObject::Find(path.substr(0, slash));
    if (!root || slash == std::string_view::npos) return root;
    engine::Transform* t = root->transform()->Find(path.substr(slash + 1));
    return t ? t->gameObject() : nullptr;
  }
  // A missing object fails here and gives an empty string, so the caller's comparison still runs
  // without a null access. The object itself must carry a TextMesh.
  static std::string Text(std::string_view path) {
    GameObject* obj = At(path);
    EXPECT_NE(obj, nullptr) << path;
    return obj ? obj->GetComponent<engine::TextMesh>()->text : "";
  }
  // Reads the marker's own flag, not whether it is visible, so it also answers for a tab whose
  // page is hidden.
  static bool Marker(std::string_view tabPath) {
    return At(std::string(tabPath) + "/Shop Tab Element Selected")->activeSelf();
  }
  // Uses GameObject::Find, so unlike At it needs the whole path to be active. A collider switched
  // off on a visible object is what it detects.
  static bool ColliderOn(std::string_view path) {
    return GameObject::Find(path)->GetComponent<engine::Collider2D>()->enabled();
  }
  void OpenSettings() {
    Tap("ButtonSettings");
    h.RunFor(0.5);  // the panel slides in
  }
  // The language list, once its carousel takes swipes, moved to rest flag
  // `n` at its centre as a swipe would.
  void CentreFlag(int n) {
    // The list has to be switched on first, and that takes about a second after its page opens.
    h.RunFor(1.0);
    GameObject* list = At("Settings i Language Scena/Language Tabs");
    auto* swipe = list->GetComponent<shop::SwipeControlLanguages>();
    // The value counts down as the flags count up: with a maxValue of 14, flag 1 is 14 and flag 11
    // is 14 - 10 = 4.
    swipe->currentValue = swipe->maxValue - (n - 1);
    // Lets the list come to rest, so a Tap that follows finds the flag at its final place.
    h.RunFor(1.0);
  }

  // The order matters: the folder is built first and destroyed last, so it outlives the harness,
  // and the input driver is built on a harness that already exists.
  engine::testing::TempFolder data;
  engine::testing::Harness h;
  engine::testing::InputDriver input{h};
};

// A plain C string, so each use wraps it in std::string before adding a tab's name.
constexpr const char* kTabs = "Settings i Language Scena/Settings Tabs";

// State 1 is the settings list, 2 the language page reached from it, and 3 the language page
// opened straight from the hub's flag. Back leads from 2 to 1 and from 1 out of the panel, while
// from 3 it closes the panel at once and leaves the state at 1.
TEST_F(HubPanelsTest, TheSettingsStatesFollowTheTapsAndTheBackKey) {
  OpenHub();
  MainScene& hub = Hub();
  OpenSettings();
  EXPECT_TRUE(hub.SettingsOtvoren);
  EXPECT_EQ(hub.SettingState, 1);
  // The log-out tab cannot be tapped here: its collider is off and its marker is shown.
  EXPECT_FALSE(ColliderOn(std::string(kTabs) + "/6 Log Out"));
  EXPECT_TRUE(Marker(std::string(kTabs) + "/6 Log Out"));
  EXPECT_FALSE(shop::ObjSettingsTabs::SettingsTabs);
  // With the 0.5 s in OpenSettings this makes 1.1 s, just past the moment the list starts to take
  // swipes.
  h.RunFor(0.6);
  EXPECT_TRUE(shop::ObjSettingsTabs::SettingsTabs);  // 1 s after opening

  Tap(std::string(kTabs) + "/1 Language");
  EXPECT_EQ(hub.SettingState, 2);
  // The settings list stops taking swipes while the language page covers it, and takes them again
  // as soon as the back key returns to it.
  EXPECT_FALSE(shop::ObjSettingsTabs::SettingsTabs);
  EXPECT_NE(GameObject::Find("Settings i Language Scena/Language Tabs"), nullptr);
  input.BackKey();
  EXPECT_EQ(hub.SettingState, 1);
  EXPECT_TRUE(hub.SettingsOtvoren);
  EXPECT_TRUE(shop::ObjSettingsTabs::SettingsTabs);
  input.BackKey();
  EXPECT_FALSE(hub.SettingsOtvoren);
  EXPECT_TRUE(GameObject::Find("Settings i Language Scena")->GetComponent<engine::Animation>()->IsPlaying("SettingsOdlazak"));
  // Time for the leaving animation; by then the list's switch must be off, or a closed panel would
  // still answer swipes.
  h.RunFor(1.1);
  EXPECT_FALSE(shop::ObjSettingsTabs::SettingsTabs);

  h.RunFor(0.5);
  // The panel must have left first, as the flag is tapped at its place on the hub.
  Tap("Zastava");
  EXPECT_EQ(hub.SettingState, 3);
  EXPECT_TRUE(hub.SettingsOtvoren);
  h.RunFor(0.5);
  Tap("Settings i Language Scena/BackButtonSettings");
  EXPECT_FALSE(hub.SettingsOtvoren);
  EXPECT_EQ(hub.SettingState, 1);
}

TEST_F(HubPanelsTest, ALanguageChangeRetranslatesTheHubAndIsStored) {
  OpenHub();
  OpenSettings();
  Tap(std::string(kTabs) + "/1 Language");
  h.RunFor(0.2);
  const std::string tabs = "Settings i Language Scena/Language Tabs/";
  // A planted value that no language file would hold: if it is gone after the tap, the texts were
  // really read again.
  LanguageManager::Music = "stale";
  CentreFlag(11);
  Tap(tabs + "11");
  EXPECT_EQ(LanguageManager::chosenLanguage, "_de");
  EXPECT_EQ(PlayerPrefs::GetString("choosenLanguage"), "_de");
  EXPECT_EQ(PlayerPrefs::GetInt("JezikPromenjen"), 1);
  EXPECT_TRUE(Marker(tabs + "11"));
  // The flag on the hub takes the picture with the same number as the chosen flag.
  EXPECT_EQ(GameObject::FindWithTag("Zastava")->GetComponent<engine::Renderer>()->sharedMaterial()->mainTexture,
            "Zastave/11");
  // Every label is set again from the texts just read.
  EXPECT_NE(LanguageManager::Music, "stale");
  // Compared with the manager's own text, not a literal, so a reworded translation does not break
  // the test.
  EXPECT_EQ(Text(std::string(kTabs) + "/2 Music/Text/Text"), LanguageManager::Music);
  EXPECT_EQ(Text("DailyReward/Day 6 - Magic Box/DailyRewordDayAnimationHolder/Text/Day"),
            LanguageManager::Day + " 6");
  // A second choice must move the marker, not add one: 7 gains it and 11 loses it.
  CentreFlag(7);
  Tap(tabs + "7");
  EXPECT_EQ(LanguageManager::chosenLanguage, "_fr");
  EXPECT_TRUE(Marker(tabs + "7"));
  EXPECT_FALSE(Marker(tabs + "11"));
  Tap(tabs + "7");  // the same flag again keeps its marker
  EXPECT_TRUE(Marker(tabs + "7"));
}

// The page behind the language page, the shop's tabs and the hub's signs
// change with the flag, before the panel is closed or opened again.
TEST_F(HubPanelsTest, EveryHubLabelFollowsTheFlagAtOnce) {
  OpenHub();
  OpenSettings();
  Tap(std::string(kTabs) + "/1 Language");
  h.RunFor(0.2);
  const std::string tabs = "Settings i Language Scena/Language Tabs/";
  // Each row holds a label's path and its expected text in English and Chinese. The paths go
  // through At, so labels on hidden pages count too.
  struct Row {
    std::string path, en, zh;
  } rows[] = {{std::string(kTabs) + "/2 Music/Text/Text", "Music", "音乐"},
              {std::string(kTabs) + "/TextSettings", "Settings", "设置"},
              {"Play/Title", "Islands", "群岛"},
              {"Shop/ButtonShop/Caption", "Bananas", "香蕉"},
              {"Shop/ButtonPowerUps/Caption", "Power-ups", "道具"}};
  CentreFlag(9);
  Tap(tabs + "9");
  // Stops here if the tap missed the flag; otherwise every row would fail for the wrong reason.
  ASSERT_EQ(LanguageManager::chosenLanguage, "_ch");
  for (const Row& row : rows) EXPECT_EQ(Text(row.path), row.zh) << row.path;
  // The way back to English catches a label that is set once and then stays as it is.
  CentreFlag(1);
  Tap(tabs + "1");
  ASSERT_EQ(LanguageManager::chosenLanguage, "_en");
  for (const Row& row : rows) EXPECT_EQ(Text(row.path), row.en) << row.path;
}

// The wardrobe's captions in the language chosen while the shop was closed,
// and the worn hat's "Unequip" inside its button.
TEST_F(HubPanelsTest, TheWardrobesCaptionsFollowTheLanguageAndFitTheirButtons) {
  // The hat data and the worn items are planted before the hub loads, so the scene starts with
  // them.
  StagesParser::svekupovineGlava = "1#0#0#";
  PlayerPrefs::SetString("AktivniItemi", "0#-1#-1");
  OpenHub();
  struct Row {
    std::string path, en, zh;
  } rows[] = {{"Shop/3 Customize/ZidFooterShop/1HatsShopTab/Caption", "Hats", "帽子"},
              {"Shop/3 Customize/ZidFooterShop/2TShirtsShopTab/Caption", "Shirts", "衣服"},
              {"Shop/3 Customize/ZidFooterShop/3BackPackShopTab/Caption", "Bags", "背包"},
              {"Shop/3 Customize/Preview Button/Caption", "Try on", "试穿"},
              {"Shop/3 Customize/Costumization BG/ClearAll/Caption", "Clear", "清除"}};
  const std::string video = "Shop/1 Free Coins/Free Coins Tabovi/ShopFCWatchVideo/Text/Watch Video";
  // Going 9, 1, 9 enters Chinese both from the starting English and from an English set during the
  // test.
  for (int flag : {9, 1, 9}) {
    // Called directly, without the settings panel, so the change happens while the wardrobe is out
    // of sight and its captions must be right when it next opens.
    Hub().PromeniZastavu(flag);  // the shop is closed
    const bool zh = flag == 9;
    Tap("Custumization");
    h.RunFor(1.6);
    for (const Row& row : rows) EXPECT_EQ(Text(row.path), zh ? row.zh : row.en) << row.path;
    // Sets up a worn hat by hand: item 0 is the active one and nothing is selected. Checking item
    // 0 then has to put "Unequip" on the buy button.
    shop::ShopManagerFull::AktivanItemSesir = 0;
    shop::ShopManagerFull::ShopObject->TrenutniSelektovanSesir = -1;
    shop::ShopManagerFull::ShopObject->ProveraTrenutnogItema(0);
    EXPECT_EQ(Text("Shop/3 Customize/Buy Button/ButtonBuy"), LanguageManager::Unequip);
    // One frame with the new caption before the labels are measured.
    h.Step();
    // The measure covers all labels, and the prefix test keeps those of the wardrobe; each one
    // reported there fails the test with its description.
    for (const auto& o : game::testing::MeasureLabels())
      if (o.path.rfind("Shop/3 Customize", 0) == 0) ADD_FAILURE() << o.Describe();
    Tap("ButtonFreeCoins");
    h.RunFor(1.0);
    EXPECT_EQ(Text(video), zh ? "看视频" : "Watch Video");
    // The shop has to be closed again before the next round changes the language.
    Tap("ButtonBackShop");
    h.RunFor(1.2);
  }
  // A static, so it is emptied for the tests that follow.
  StagesParser::svekupovineGlava.clear();
}

// Plants progress of several kinds beside coins and power-ups, declines the reset twice, then
// confirms it. Progress must survive both refusals and go only after the confirmation, while coins
// and power-ups stay throughout.
TEST_F(HubPanelsTest, TheProgressResetOpensLevelOneAndKeepsCoinsAndPowerUps) {
  StagesParser::totalSets = 6;
  OpenHub();
  StagesParser::currentMoney = 500;
  PlayerPrefs::SetInt("TotalMoney", 500);
  PlayerPrefs::SetString("PowerUps", "1#2#3");
  PlayerPrefs::SetInt("TotalPoints", 77);
  // Every island starts at 9 and every world open, values a reset must change, so the later checks
  // cannot pass by default.
  for (int i = 0; i < 6; ++i) PlayerPrefs::SetInt("TrenutniNivoNaOstrvu" + std::to_string(i), 9);
  PlayerPrefs::SetInt("CurrentStars", 42);
  PlayerPrefs::SetInt("MathSel_Unlock_101", 3);
  PlayerPrefs::SetString("MapLevel_FinishTime_101", "1700000000");
  StagesParser::unlockedWorlds.fill(true);
  OpenSettings();
  // Taken just before the first question, to compare with after each refusal.
  const std::string before = PlayerPrefs::GetString("AllLevels");
  auto said = [] {
    GameObject* obj = GameObject::Find(std::string(ResetConfirm::kPopup) + "/ContentTxt");
    return obj ? obj->GetComponent<engine::ui::Text>()->text() : "";
  };
  // The dialog is on a UI canvas, not in the world, so its buttons are aimed at by their screen
  // centre and not through the camera as in Tap.
  auto tapUi = [&](const char* button) {
    auto at = engine::testing::InputDriver::ScreenCenterOf(
        GameObject::Find(std::string(ResetConfirm::kPopup) + "/" + button));
    ASSERT_TRUE(at);
    input.Tap(*at);
  };
  // One tap asks; Cancel and the back key each leave everything as it was.
  for (bool byKey : {false, true}) {
    Tap(std::string(kTabs) + "/4 Reset Progres");
    ASSERT_TRUE(ResetConfirm::Showing());
    EXPECT_NE(GameObject::Find("ResetConfirmCanvas/Dim"), nullptr) << "the hub dimmed behind it";
    // The default of -1 tells a missing key from a stored 0. Here it shows that asking alone
    // erases nothing.
    EXPECT_EQ(PlayerPrefs::GetInt("TotalPoints", -1), 77);
    if (byKey) input.BackKey();
    else tapUi("CancelBtn");
    h.Step();
    EXPECT_FALSE(ResetConfirm::Showing());
    EXPECT_EQ(GameObject::Find("ResetConfirmCanvas/Dim"), nullptr);
    EXPECT_TRUE(Hub().SettingsOtvoren) << "the back key closed the dialog, not the settings";
    EXPECT_EQ(PlayerPrefs::GetString("AllLevels"), before);
    EXPECT_EQ(PlayerPrefs::GetInt("TotalPoints", -1), 77);
    EXPECT_TRUE(StagesParser::unlockedWorlds[1]);
  }
  Tap(std::string(kTabs) + "/4 Reset Progres");
  tapUi("ConfirmBtn");
  h.Step();
  // It says it is done, with one OK.
  ASSERT_TRUE(ResetConfirm::Showing());
  EXPECT_EQ(said(), "All your stars and levels are erased.");
  // A notice has a single button, and Find does not return the hidden cancel button.
  EXPECT_FALSE(GameObject::Find(std::string(ResetConfirm::kPopup) + "/CancelBtn"));
  tapUi("ConfirmBtn");
  h.Step();
  EXPECT_FALSE(ResetConfirm::Showing());
  h.RunFor(0.5);  // the lessons' table, when it was not loaded yet
  EXPECT_EQ(PlayerPrefs::GetInt("CurrentStars", -1), 0);
  EXPECT_FALSE(PlayerPrefs::HasKey("MathSel_Unlock_101"));
  EXPECT_FALSE(PlayerPrefs::HasKey("MapLevel_FinishTime_101"));
  // Builds "1#0#0_2#-1#0_3#-1#0" and so on up to "_120#-1#0": level one is open with 0, and the
  // other 119 carry -1.
  std::string expected = "1#0#0";
  for (int i = 2; i <= 120; ++i) expected += "_" + std::to_string(i) + "#-1#0";
  EXPECT_EQ(PlayerPrefs::GetString("AllLevels"), expected);
  // The array counts from 0, so level 1 is at index 0 and level 120 at index 119.
  EXPECT_EQ(StagesParser::allLevels[0], "1#0#0");
  EXPECT_EQ(StagesParser::allLevels[119], "120#-1#0");
  EXPECT_EQ(PlayerPrefs::GetInt("TotalPoints", -1), 0);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(PlayerPrefs::GetInt("TrenutniNivoNaOstrvu" + std::to_string(i)), 1);
  EXPECT_TRUE(StagesParser::unlockedWorlds[0]);
  EXPECT_FALSE(StagesParser::unlockedWorlds[1]);
  EXPECT_EQ(PlayerPrefs::GetInt("TotalMoney"), 500);
  EXPECT_EQ(PlayerPrefs::GetString("PowerUps"), "1#2#3");
  // After a reset its tab is spent: the collider is off and the marker on, so it cannot be tapped
  // again at once.
  EXPECT_FALSE(ColliderOn(std::string(kTabs) + "/4 Reset Progres"));
  EXPECT_TRUE(Marker(std::string(kTabs) + "/4 Reset Progres"));
  // Child 0 of the holder is the loading overlay; left active, it would show that the reset never
  // finished.
  EXPECT_FALSE(GameObject::Find("Loading Buffer HOLDER")->transform()->GetChild(0)->gameObject()->activeSelf());

  Tap(std::string(kTabs) + "/5 Reset Tutorials");
  // The tutorials are reset by the tap itself, with no question before it. The dialog that follows
  // only tells that it is done.
  EXPECT_EQ(PlayerPrefs::GetString("OdgledaoTutorial"), "0#" + std::to_string(StagesParser::otvaraoShopNekad));
  ASSERT_TRUE(ResetConfirm::Showing());
  EXPECT_EQ(said(), "The tutorials will play again.");
  tapUi("ConfirmBtn");
  h.Step();
  EXPECT_FALSE(ResetConfirm::Showing());
  StagesParser::totalSets = 0;
}

// The log-out has two parts. The tap, once the network answers, clears the token and the user's
// keys and raises logoutKliknut; closing the settings then lowers that flag and stores Logovan as
// 0.
TEST_F(HubPanelsTest, LogOutForgetsTheIdentityAndFinishesWhenTheSettingsClose) {
  engine::testing::LoopbackEventLog page;
  // The probe is answered by a local server, whose certificate bundle must be set for its address
  // to be accepted. Both settings come before the probe component is created.
  engine::Settings::Set("caBundle", page.CaBundlePath());
  engine::Settings::Set("probeUrl", page.ProbeUrl());
  OpenHub();
  GameObject::Create("Probe")->AddComponent<frame::CheckInternetConnection>();
  h.Step();
  PlayerPrefs::SetString("UserId", "1001");
  PlayerPrefs::SetString("UserUuid", "u-1");
  PlayerPrefs::SetInt("Logovan", 1);
  PlayerPrefs::SetInt("JezikPromenjen", 1);
  // Not part of the identity: the coins must still be there at the end.
  PlayerPrefs::SetInt("TotalMoney", 40);
  net::ProtobuffManager::Instance().SetToken("secret");
  OpenSettings();
  // This scene's log-out tab comes disabled; a scene that enables it lets it be tapped.
  GameObject::Find(std::string(kTabs) + "/6 Log Out")->GetComponent<engine::Collider2D>()->SetEnabled(true);
  Tap(std::string(kTabs) + "/6 Log Out");
  MainScene& hub = Hub();
  // The answer comes over a real connection, so the test runs frames until the flag rises, not for
  // a fixed time.
  ASSERT_TRUE(engine::testing::RunUntilNetwork(h, [&hub] { return hub.logoutKliknut; }));
  h.Step(2);
  EXPECT_TRUE(net::ProtobuffManager::Instance().GetToken().empty());
  EXPECT_FALSE(PlayerPrefs::HasKey("UserId"));
  EXPECT_FALSE(PlayerPrefs::HasKey("UserUuid"));
  EXPECT_FALSE(GameObject::Find("Loading Buffer HOLDER")->transform()->GetChild(0)->gameObject()->activeSelf());
  EXPECT_FALSE(ColliderOn(std::string(kTabs) + "/6 Log Out"));
  input.BackKey();  // the overlay is gone: the back key closes as before
  EXPECT_FALSE(hub.SettingsOtvoren);
  EXPECT_FALSE(hub.logoutKliknut);
  // A default of -1 shows that a 0 was stored, not that the key was removed, whereas
  // JezikPromenjen has to be gone altogether.
  EXPECT_EQ(PlayerPrefs::GetInt("Logovan", -1), 0);
  EXPECT_FALSE(PlayerPrefs::HasKey("JezikPromenjen"));
  EXPECT_EQ(PlayerPrefs::GetInt("TotalMoney"), 40);
}

// The same tap without a connection must leave logoutKliknut down and the stored user untouched.
TEST_F(HubPanelsTest, OfflineTheLogOutOpensTheNoConnectionPopupAndKeepsTheIdentity) {
  OpenHub();
  GameObject::Create("Probe")->AddComponent<frame::CheckInternetConnection>();  // no probe address: offline
  h.Step();
  PlayerPrefs::SetString("UserId", "1001");
  OpenSettings();
  GameObject::Find(std::string(kTabs) + "/6 Log Out")->GetComponent<engine::Collider2D>()->SetEnabled(true);
  Tap(std::string(kTabs) + "/6 Log Out");
  h.Step(3);
  EXPECT_FALSE(Hub().logoutKliknut);
  EXPECT_EQ(PlayerPrefs::GetString("UserId"), "1001");
}

// The coins are added at the tap, but the number on screen climbs to the total later. Both the
// button and the day's card could collect, so one tap must lock both.
TEST_F(HubPanelsTest, TheDailyCollectCountsTheCoinsUpOnce) {
  OpenHub();
  DailyRewards::LevelReward = 2;
  StagesParser::currentMoney = 10;
  h.RunFor(0.5);
  Tap("DailyReward/ButtonCollect");
  // Rewards are stored from index 0, so day 2 is at index 1.
  const int reward = DailyRewards::DailyRewardAmount[1];
  EXPECT_EQ(StagesParser::currentMoney, 10 + reward);
  EXPECT_EQ(PlayerPrefs::GetInt("ProveriVreme"), 1);
  EXPECT_EQ(Text("CoinsReward/Coins Number"), "10");  // before the count-up
  EXPECT_FALSE(ColliderOn("DailyReward/ButtonCollect"));
  EXPECT_FALSE(ColliderOn("DailyReward/Day 2"));
  // A second try on the day's card: the total must stay at 10 plus one reward.
  Tap("DailyReward/Day 2");
  EXPECT_EQ(StagesParser::currentMoney, 10 + reward);
  h.RunFor(2.5);  // the count-up 1.15 s on, the panels leave 1.2 s later
  EXPECT_EQ(Text("CoinsReward/Coins Number"), std::to_string(10 + reward));
  EXPECT_TRUE(GameObject::Find("DailyReward")->GetComponent<engine::Animation>()->IsPlaying("DailyOdlazak"));
}

// PowerUps is written as double coins, magnets, shields. With 5 of each, the tie goes to magnets
// and 3 more give "5#8#5"; with 12 magnets, 20 doubles and 11 shields, the shields get 2 more and
// give "20#12#13".
TEST_F(HubPanelsTest, TheMagicBoxGivesThePowerUpThePlayerHasFewestOfOnce) {
  struct Case {
    int magnets, doubles, shields;
    const char* powerUps;
    const char* label;
    const char* icon;
  };
  for (Case c : {Case{5, 5, 5, "5#8#5", "x 3", "magnet"}, Case{12, 20, 11, "20#12#13", "x 2", "shield"}}) {
    SCOPED_TRACE(c.powerUps);
    // The box is put away at the end of a round, so each case loads the hub afresh.
    OpenHub();
    DailyRewards::LevelReward = 6;
    StagesParser::powerup_magnets = c.magnets;
    StagesParser::powerup_doublecoins = c.doubles;
    StagesParser::powerup_shields = c.shields;
    StagesParser::currentBananas = 2;
    h.RunFor(0.5);
    Tap("DailyReward/Day 6 - Magic Box");
    Tap("DailyReward/ButtonCollect");  // disabled by the first
    EXPECT_EQ(PlayerPrefs::GetString("PowerUps"), c.powerUps);
    // The box also gives one banana, 2 + 1 = 3, both in memory and in the stored total. A second
    // payout would show as 4.
    EXPECT_EQ(StagesParser::currentBananas, 3);
    EXPECT_EQ(PlayerPrefs::GetInt("TotalBananas"), 3);
    EXPECT_EQ(Text("Day 6 - Magic Box/Tab/Magic Box Reward HOLDER/Magic Box Reward/Kolicina"), c.label);
    // The gift shows its power-up's picture where the box's question mark was.
    auto* gift = GameObject::Find("Day 6 - Magic Box/Tab/Magic Box Reward HOLDER/Magic Box Reward")
                     ->GetComponent<engine::SpriteRenderer>();
    ASSERT_TRUE(gift->sprite);
    EXPECT_EQ(gift->sprite->name, c.icon);
    EXPECT_EQ(GameObject::Find("Day 6 - Magic Box/Amount"), nullptr) << "the question mark is put away";
    // Just past the 6.5 s after which the box is put away.
    h.RunFor(6.7);
    EXPECT_EQ(GameObject::Find("Day 6 - Magic Box"), nullptr);  // put away 6.5 s later
  }
}

// A base with or without a closing slash gives one slash before "h5". A plain http base and an
// empty one open nothing.
TEST_F(HubPanelsTest, TheWebPagesOpenOnlyOnTheConfiguredHttpsSite) {
  struct Case {
    const char* base;
    const char* tab;
    const char* opened;
  };
  for (Case c : {Case{"https://www.example.com/", "4 Agreement", "https://www.example.com/h5/agreement"},
                 Case{"https://www.example.com", "6 Contract", "https://www.example.com/h5/contact"},
                 Case{"http://www.example.com", "5 Privacy", ""}, Case{"", "5 Privacy", ""}}) {
    SCOPED_TRACE(c.tab);
    // Forgets the addresses opened in the round before, so an empty list means that this tap
    // opened none.
    engine::Application::Reset();
    engine::Settings::Set("webBase", c.base);
    OpenHub();
    auto* tabs = GameObject::Find(kTabs);
    // The test makes the page's tab itself, under the settings tabs and before the panel opens,
    // and gives it a collider so that it can be tapped.
    auto* page = GameObject::Create(c.tab, tabs->transform());
    page->transform()->SetLocalPosition({0, -2.3f, 0});
    page->AddComponent<engine::BoxCollider2D>();
    page->AddComponent<engine::SpriteRenderer>()->sortingOrder = 31;  // over the panel
    OpenSettings();
    Tap(std::string(kTabs) + "/" + c.tab);
    const auto& opened = engine::Application::openedUrls();
    // An empty string stands for no page opened, which matches the last two cases.
    EXPECT_EQ(opened.empty() ? "" : opened.back(), c.opened);
  }
}

// The shop's cards, wherever the wardrobe's list rests: inside the panel's
// face, clear of each other and of the panel's buttons.
// The chest's countdown reaches past a panel's right edge: while a panel is
// over it, it is neither drawn beside the panel nor tapped there.
TEST_F(HubPanelsTest, TheChestsCountdownHidesWhileAPanelIsOverIt) {
  OpenHub();
  // Found through its parent's transform, because GameObject::Find would return null while it is
  // hidden.
  auto countdown = [] { return GameObject::Find("Kovceg")->transform()->Find("Text")->gameObject(); };
  for (const char* opener : {"ButtonSettings", "ButtonLeaderboard", "FreeCoins"}) {
    SCOPED_TRACE(opener);
    // Checked at the start of each round too, so hiding is a real change and not a leftover of the
    // panel before.
    ASSERT_TRUE(countdown()->activeInHierarchy());
    Tap(opener);
    h.RunFor(1.2);
    EXPECT_FALSE(countdown()->activeInHierarchy());
    EXPECT_EQ(GameObject::Find("Kovceg/Text/Collect"), nullptr) << "no tap reaches it";
    input.BackKey();
    h.RunFor(1.2);
    EXPECT_TRUE(countdown()->activeInHierarchy()) << "back once the panel left";
  }
}

TEST_F(HubPanelsTest, TheShopsCardsStayInsideThePanelAndClearOfEachOtherAndTheButtons) {
  OpenHub();
  auto bounds = [](const std::string& path) {
    GameObject* obj = At(path);
    EXPECT_NE(obj, nullptr) << path;
    return obj ? obj->GetComponent<engine::Collider2D>()->bounds() : engine::Bounds{};
  };
  std::vector<std::string> buttons = {"Shop/ButtonFreeCoins", "Shop/ButtonShop", "Shop/ButtonCustomize",
                                      "Shop/ButtonPowerUps", "Shop/ButtonBackShop"};
  // Copied before the wardrobe's own buttons are added. The power-ups page is checked against
  // these five alone.
  const std::vector<std::string> tabButtons = buttons;
  for (const char* wardrobe :
       {"ZidFooterShop/1HatsShopTab", "ZidFooterShop/3BackPackShopTab", "Preview Button", "Buy Button",
        "Costumization BG/ClearAll"})
    buttons.push_back(std::string("Shop/3 Customize/") + wardrobe);
  auto expectLaidOut = [&](const std::vector<std::string>& cards, const std::vector<std::string>& buttons) {
    engine::Bounds face = bounds("Shop");
    // Takes 0.2 off the whole width and height, so 0.1 on each side.
    face.size = face.size - engine::Vector3{0.2f, 0.2f, 0};  // its white border
    for (std::size_t i = 0; i < cards.size(); ++i) {
      const engine::Bounds card = bounds(cards[i]);
      // Both bounds are upright boxes, so having the two opposite corners inside means the whole
      // card is inside.
      EXPECT_TRUE(face.Contains(card.min()) && face.Contains(card.max())) << cards[i];
      // Starting at i + 1 compares each pair once: three cards give 1-2, 1-3 and 2-3.
      for (std::size_t j = i + 1; j < cards.size(); ++j)
        EXPECT_FALSE(card.Intersects(bounds(cards[j]))) << cards[i] << " and " << cards[j];
      for (const auto& button : buttons)
        EXPECT_FALSE(card.Intersects(bounds(button))) << cards[i] << " and " << button;
    }
  };
  Tap("Custumization");
  h.RunFor(1.0);
  const std::string hats = "Shop/3 Customize/Customize Tabovi/1Hats/Hats ";
  // The empty entry checks the list as it rests on opening; the others tap a hat to centre it
  // first.
  for (const char* centred : {"", "2", "3", "1"}) {
    SCOPED_TRACE(std::string("centred hat ") + centred);
    if (*centred) Tap(hats + centred);
    h.RunFor(1.0);  // the list springs to its place
    expectLaidOut({hats + "1", hats + "2", hats + "3"}, buttons);
  }
  h.RunFor(0.6);  // the tab lock after the wardrobe
  Tap("Shop/ButtonPowerUps");
  h.RunFor(1.0);
  const std::string power = "Shop/4 Power-Ups/Power-Ups Tabovi/Shop POWERUP ";
  expectLaidOut({power + "Double Coins", power + "Magnet", power + "Shield"}, tabButtons);
  EXPECT_FLOAT_EQ(bounds(power + "Magnet").center.y, bounds(power + "Shield").center.y) << "one row";
}

// A finger's drag on a hub panel, `items` carousel steps upward from the
// world point `from`; the spring then settles.
class HubCarouselsTest : public HubPanelsTest {
 protected:
  void SwipeUp(engine::Vector3 from, float items, int maxValue) {
    auto a = engine::Camera::main()->WorldToScreenPoint(from);
    // One carousel step is the screen's width divided by the number of places: at a width of 1000
    // and a maxValue of 5 it is 200 pixels, so two items make a drag of 400.
    const float step = static_cast<float>(engine::Screen::width() / maxValue);
    input.Drag({a.x, a.y}, {a.x, a.y + step * items}, 20);
    h.RunFor(1.0);
  }
  static float Y(std::string_view path) { return At(path)->transform()->position().y; }
};

TEST_F(HubCarouselsTest, ASwipeMovesTheSettingsListOnlyOnceItIsSwitchedOn) {
  OpenHub();
  OpenSettings();
  // Only OpenSettings' 0.5 s have passed, so the first drag comes too early and the list must stay
  // put. The wait inside SwipeUp then carries the panel past 1 s, and the same drag counts the
  // second time.
  const std::string music = std::string(kTabs) + "/2 Music";
  const float rest = Y(music);
  SwipeUp({0, -2, 0}, 2, 5);  // still coming in: not yet switched on
  EXPECT_FLOAT_EQ(Y(music), rest);

  SwipeUp({0, -2, 0}, 2, 5);
  auto* swipe = At(kTabs)->GetComponent<shop::SwipeControlSettingsTabs>();
  ASSERT_NE(swipe, nullptr);
  // By the same count as in CentreFlag, the fourth of five tabs is centred at 5 - (4 - 1) = 2.
  EXPECT_EQ(swipe->currentValue, 2);
  EXPECT_NEAR(Y(music), rest + 2 * 0.8f, 1e-3);  // two tabs up
  EXPECT_NEAR(Y(std::string(kTabs) + "/4 Reset Progres"), rest, 1e-3) << "now at the centre";
  // Moved out of the panel's band: not drawn and no tap reaches it.
  EXPECT_FALSE(ColliderOn(std::string(kTabs) + "/1 Language"));
  EXPECT_FALSE(At(std::string(kTabs) + "/1 Language")->GetComponent<engine::Renderer>()->enabled());
  // At the centre the tab is inside the band again, so a tap must reach it and open the question.
  Tap(std::string(kTabs) + "/4 Reset Progres");
  h.RunFor(0.5);
  EXPECT_TRUE(ResetConfirm::Showing());
}

// The flags stand in one column that shows a few at a time.
TEST_F(HubCarouselsTest, ASwipeUpTheFlagsBringsTheOthersAndOnlyATapChoosesOne) {
  OpenHub();
  OpenSettings();
  Tap(std::string(kTabs) + "/1 Language");
  h.RunFor(1.1);
  const std::string tabs = "Settings i Language Scena/Language Tabs/";
  const float centre = Y(tabs + "2");  // the list starts on its second flag
  EXPECT_GT(Y(tabs + "1"), centre) << "English just above it";
  EXPECT_TRUE(ColliderOn(tabs + "1"));
  EXPECT_FALSE(ColliderOn(tabs + "9")) << "below the panel's band";

  // One flag up, begun on a flag the finger carries along: a swipe, no choice.
  SwipeUp(At(tabs + "3")->transform()->position(), 1, 14);
  EXPECT_EQ(LanguageManager::chosenLanguage, "_en");
  EXPECT_FALSE(Marker(tabs + "3"));
  EXPECT_NEAR(Y(tabs + "3"), centre, 1e-3);

  // Flag 3 is centred and 9 is six places on. Starting beside the column shows that a drag need
  // not begin on a flag.
  SwipeUp({2.5f, centre, 0}, 6, 14);  // beside the flags
  EXPECT_NEAR(Y(tabs + "9"), centre, 1e-3);
  EXPECT_FALSE(ColliderOn(tabs + "1")) << "English left the panel's band";
  EXPECT_TRUE(ColliderOn(tabs + "9"));
  Tap(tabs + "9");
  EXPECT_EQ(LanguageManager::chosenLanguage, "_ch");
  EXPECT_TRUE(Marker(tabs + "9"));
}

// Two statics have to agree: the board's own switch and the carousel's control flag, both on after
// opening and both off after closing.
TEST_F(HubCarouselsTest, TheLeaderboardCarouselIsOnWhileTheBoardIsOpen) {
  OpenHub();
  Tap("ButtonLeaderboard");
  h.RunFor(1.1);
  EXPECT_TRUE(shop::ObjLeaderboard::Leaderboard);
  EXPECT_TRUE(shop::SwipeControlLeaderboard::controlEnabled);
  Tap("Leaderboard Scena/BackButtonLeaderboard");
  h.RunFor(1.1);
  EXPECT_FALSE(shop::ObjLeaderboard::Leaderboard);
  EXPECT_FALSE(shop::SwipeControlLeaderboard::controlEnabled);
}

}  // namespace
}  // namespace game::maps
