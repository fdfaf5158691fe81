// The first island's map as a player uses it: walking to a level past a TV,
// pinching and dragging the picture, the online buttons, a bonus gate bought
// with bananas and the chest's reward on the way back.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Query.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/device/Settings.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/testing/Harness.h"
#include "engine/testing/InputDriver.h"
#include "engine/testing/TempFolder.h"
#include "game/frame/store/Set.h"
#include "game/frame/routing/Loading.h"
#include "game/frame/sound/PlaySounds.h"
#include "game/frame/sound/SoundBank.h"
#include "game/frame/store/StagesParser.h"
#include "game/frame/update/CheckInternetConnection.h"
#include "game/maps/MapScenes.h"
#include "game/shop/ShopManagerFull.h"
#include "game/maps/levelmap/KameraMovement.h"
#include "game/maps/levelmap/MonkeyWalk.h"
#include "game/runner/run/RunScenes.h"
#include "tests/support/LoopbackEventLog.h"
#include "tests/support/RunUntilNetwork.h"

namespace game::maps {
namespace {

using engine::GameObject;
using engine::PlayerPrefs;
using frame::StagesParser;
using Input = engine::testing::InputDriver;

class IslandMap : public ::testing::Test {
 protected:
  void SetUp() override {
    // A store of its own, so no test sees another's keys.
    engine::Settings::Set("dataDir", data.path().string());
    h.RegisterScene("Start", 0, [](engine::Scene&) {});
    maps::Register();
    frame::RegisterSoundBank();
    h.Launch();
    frame::CreateSoundAndTextManagers();
    StagesParser::SetsInGame.assign(6, frame::Set(20));
    for (auto& set : StagesParser::SetsInGame) set.stagesOnSet = 20;
    StagesParser::StarsPoNivoima.fill(-1);
    for (int k = 0; k < StagesParser::kLevels; ++k)
      StagesParser::allLevels[k] = std::to_string(k % 20 + 1) + (k < 6 ? "#1#0" : "#-1#0");
    for (int k = 0; k < 6; ++k) StagesParser::StarsPoNivoima[k] = 1;
  }
  void TearDown() override {
    KameraMovement::makniPopup = 0;
    StagesParser::SetsInGame.clear();
    StagesParser::StarsPoNivoima.fill(-1);
    StagesParser::allLevels.fill("");
    StagesParser::pozicijaMajmuncetaNaMapi = {};
    StagesParser::bonusName.clear();
    StagesParser::bonusLevels.clear();
    StagesParser::currentBananas = 0;
    StagesParser::zadnjiOtkljucanNivo = 0;
    PlayerPrefs::Close();
    engine::Settings::Reset();
  }
  KameraMovement* Open() {
    h.LoadScene("_Mapa 1 Banana");
    h.RunFor(0.1);
    return engine::Query::FirstComponent<KameraMovement>();
  }
  // A tap on an interface object, seen through the interface camera.
  void TapGui(const std::string& path) {
    GameObject* obj = GameObject::Find("_GUI/" + path);
    ASSERT_NE(obj, nullptr) << path;
    auto* camera = GameObject::Find("GUICamera")->GetComponent<engine::Camera>();
    engine::Vector3 s = camera->WorldToScreenPoint(obj->transform()->position());
    input.Tap({s.x, s.y});
  }
  float GuiY(const std::string& path) { return GameObject::Find("_GUI/" + path)->transform()->localPosition().y; }
  engine::Vector3 Monkey() { return GameObject::Find("HolderMajmun")->transform()->position(); }
  engine::Vector3 Waypoint(const char* name) {
    return GameObject::Find("IzmedjneTacke")->transform()->Find(name)->position();
  }
  engine::Camera* Camera() { return engine::Camera::main(); }
  static bool Playing(const frame::SoundSource& source) { return source && source->isPlaying(); }
  static std::string MonkeyState() {
    return GameObject::Find("HolderMajmun")->GetComponentInChildren<engine::Animator>()->GetCurrentAnimatorStateInfo().name;
  }

  engine::testing::TempFolder data;
  engine::testing::Harness h;
  Input input{h, Input::Pointer::Mouse};
};

constexpr const char* kTv = "WATCH VIDEO HOLDER/AnimationHolderGlavni";

// A loading overlay kept from the scene before is finished by the map: shrunk
// aside (placement 2) and gone 1.65 s later.
TEST_F(IslandMap, TheMapFinishesALoadingOverlayLeftByTheSceneBefore) {
  auto* overlay = GameObject::Create("Loading");
  overlay->AddComponent<frame::Loading>();
  engine::DontDestroyOnLoad(overlay);
  h.Step();
  ASSERT_NE(frame::Loading::Instance(), nullptr);
  Open();
  ASSERT_NE(frame::Loading::Instance(), nullptr);
  EXPECT_NEAR(frame::Loading::Instance()->transform()->localScale().x, 0.334f, 1e-3);
  h.RunFor(1.8);
  EXPECT_EQ(frame::Loading::Instance(), nullptr);
}

// The menu music plays on from the hub through both world maps: a map starts
// it only when it is not playing.
TEST_F(IslandMap, TheWorldMapsLetTheMenuMusicPlayOn) {
  frame::PlaySounds::musicOn = true;
  frame::PlaySounds::Play_BackgroundMusic_Menu();
  h.RunFor(2.0);
  for (const char* map : {"All Maps Common", "All Maps"}) {
    SCOPED_TRACE(map);
    h.LoadScene(map);
    h.RunFor(0.2);
    ASSERT_TRUE(Playing(frame::PlaySounds::BackgroundMusic_Menu));
    EXPECT_GT(frame::PlaySounds::BackgroundMusic_Menu->time(), 1.5);
  }
}

TEST_F(IslandMap, TheMonkeyStopsAtTheTvThenWalksOnToTheTappedLevelAndOpensItsPopup) {
  KameraMovement* map = Open();
  ASSERT_NE(map, nullptr);
  map->LevelTapped("Level9");  // locked
  h.RunFor(0.5);
  EXPECT_EQ(KameraMovement::makniPopup, 0);
  EXPECT_FALSE(map->majmunceSeMrda);

  EXPECT_TRUE(Playing(frame::PlaySounds::BackgroundMusic_Menu));  // the map starts the menu music
  ASSERT_TRUE(input.ClickButton("LevelsWorld0/Level4"));
  h.Step(5);
  EXPECT_TRUE(Playing(frame::PlaySounds::Run));
  ASSERT_TRUE(h.RunUntil([] { return KameraMovement::makniPopup == 4; }, 10.0));
  EXPECT_EQ(map->trenutniTelevizor, 1);
  // It stops as soon as it sets off towards the TV, already counted past it.
  const float third = Waypoint("3").x, tv = Waypoint("tvtv1").x;
  EXPECT_GT(Monkey().x, third);
  EXPECT_LT(Monkey().x, third + 0.25f * (tv - third));
  EXPECT_EQ(map->monkeyCurrentLevelIndex, KameraMovement::GetMapLevelIndex(4));
  EXPECT_FALSE(Playing(frame::PlaySounds::Run));
  EXPECT_EQ(MonkeyState(), "Idle");
  EXPECT_FLOAT_EQ(GuiY(kTv), 0.0f);  // raised into view
  // Declined: the walk goes on past the TV.
  TapGui(std::string(kTv) + "/AnimationHolder/WATCH VIDEO Popup/Button_WatchVideoNO");
  EXPECT_TRUE(map->prejasiTelevizor);
  ASSERT_TRUE(h.RunUntil([] { return KameraMovement::makniPopup == 1; }, 10.0));
  EXPECT_LT((Monkey() - Waypoint("4")).sqrMagnitude(), 1e-6f);
  EXPECT_EQ(map->monkeyCurrentLevelIndex, KameraMovement::GetMapLevelIndex(4));
  EXPECT_FALSE(Playing(frame::PlaySounds::Run));
  EXPECT_EQ(StagesParser::currStageIndex, 3);
  EXPECT_EQ(StagesParser::currentLevel, 4);
  // The pan towards a top-row level keeps the view on the picture.
  EXPECT_LE(Camera()->transform()->position().y, map->gornjaGranica + 1e-4f);
  // The loading screen opens this world's runner level from here.
  EXPECT_EQ(StagesParser::nivoZaUcitavanje, game::runner::run::WorldLevelBuildIndex(0));
  h.RunFor(0.6);
  EXPECT_FLOAT_EQ(GuiY(kTv), -35.0f);  // lowered once closed

  // With the popup open a second level tap does not walk.
  map->LevelTapped("Level2");
  h.RunFor(0.5);
  EXPECT_FALSE(map->majmunceSeMrda);
  // The back key closes the popup and clears the TV pass, then leaves.
  input.BackKey();
  h.Step(2);
  EXPECT_EQ(KameraMovement::makniPopup, 0);
  EXPECT_FALSE(map->prejasiTelevizor);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "_Mapa 1 Banana");
  input.BackKey();
  EXPECT_TRUE(h.RunUntil([] { return engine::SceneManager::GetActiveScene().name() == "All Maps"; }, 2.0));
}

TEST_F(IslandMap, EveryCameraHeightShowsTheLevelsGatesChestsAndTvsWhole) {
  KameraMovement* map = Open();
  ASSERT_NE(map, nullptr);
  const float size = Camera()->orthographicSize();
  // The band every allowed camera height sees.
  const float top = map->donjaGranica + size, bottom = map->gornjaGranica - size;
  for (const char* root : {"LevelsWorld0", "IzmedjneTacke", "Bonus_1_5_3", "Bonus_2_15_5"})
    for (auto* sprite : GameObject::Find(root)->GetComponentsInChildren<engine::SpriteRenderer>()) {
      const engine::Bounds b = sprite->bounds();
      EXPECT_LE(b.max().y, top) << sprite->gameObject()->name() << " under " << root;
      EXPECT_GE(b.min().y, bottom) << sprite->gameObject()->name() << " under " << root;
    }
}

TEST_F(IslandMap, ARetapMidWalkGoesOnForwardsWithTheMonkeyTurnedTheWayItWalks) {
  KameraMovement* map = Open();
  map->prejasiTelevizor = true;
  map->LevelTapped("Level6");
  h.RunFor(0.3);  // half-way between the first two waypoints
  ASSERT_TRUE(map->majmunceSeMrda);
  const float x = Monkey().x;
  ASSERT_GT(x, Waypoint("1").x);
  ASSERT_LT(x, Waypoint("2").x);
  map->LevelTapped("Level5");
  h.Step(3);
  EXPECT_GT(Monkey().x, x);
  // The last leg, 4 to 5, is a single direction: the model has turned to it.
  ASSERT_TRUE(h.RunUntil([] { return KameraMovement::makniPopup == 1; }, 10.0));
  engine::Vector3 from = Waypoint("4"), to = Waypoint("5");
  int k = MonkeyWalk::FindAngleDir({from.x, from.y}, {to.x, to.y});
  ASSERT_GE(k, 0);
  engine::Quaternion want = engine::Quaternion::Euler(map->angles[k]);
  engine::Quaternion got = GameObject::Find("HolderMajmun/Model/Majmun")->transform()->localRotation();
  EXPECT_GT(std::fabs(want.x * got.x + want.y * got.y + want.z * got.z + want.w * got.w), 0.99f);

  // A tap while a popup state is set stops the walk and starts none.
  KameraMovement::makniPopup = 0;
  map->LevelTapped("Level1");
  h.RunFor(0.2);
  ASSERT_TRUE(map->majmunceSeMrda);
  KameraMovement::makniPopup = 8;
  map->LevelTapped("Level3");
  EXPECT_FALSE(map->majmunceSeMrda);
  const engine::Vector3 stopped = Monkey();
  h.RunFor(0.3);
  EXPECT_LT((Monkey() - stopped).sqrMagnitude(), 1e-10f);
  EXPECT_FALSE(Playing(frame::PlaySounds::Run));
}

TEST_F(IslandMap, CardsShowTheirStarsAndPlayBackTheBackSound) {
  StagesParser::allLevels[0] = "1#1#0";
  StagesParser::allLevels[1] = "2#2#0";
  StagesParser::allLevels[2] = "3#3#0";
  StagesParser::allLevels[3] = "4#0#0";
  KameraMovement* map = Open();
  auto sprite = [](const std::string& path) {
    return GameObject::Find(path)->GetComponent<engine::SpriteRenderer>()->sprite.get();
  };
  auto card = [](int n) {
    return "LevelsWorld0/Level" + std::to_string(n) + "/Level" + std::to_string(n) + "Move";
  };
  for (int n = 1; n <= 4; ++n)
    EXPECT_EQ(sprite(card(n)), sprite("RefCardStar" + std::to_string(n % 4))) << n;
  EXPECT_EQ(sprite(card(9)), sprite("RefCardClose"));
  EXPECT_NE(sprite("RefCardStar1"), sprite("RefCardStar3"));
  // Play on the mission popup sounds like going back.
  if (auto* back = frame::PlaySounds::Button_GoBack.Get()) back->Stop();
  map->Dispatch("Button_MissionPlay");
  EXPECT_TRUE(Playing(frame::PlaySounds::Button_GoBack));
}

TEST_F(IslandMap, BackFromAChestTheLevelTheLastResultOpenedLosesItsPadlock) {
  StagesParser::bonusName = "Bonus_1_5_3";
  StagesParser::pozicijaMajmuncetaNaMapi = {1, 1, 0};
  StagesParser::dodatnaProveraIzasaoIzBonusa = true;
  StagesParser::zadnjiOtkljucanNivo = 6;
  Open();
  GameObject* padlock = GameObject::Find("LevelsWorld0/Level6/Katanac");
  ASSERT_NE(padlock, nullptr);
  EXPECT_FALSE(padlock->GetComponent<engine::SpriteRenderer>()->enabled());
  EXPECT_TRUE(padlock->GetComponent<engine::Animation>()->isPlaying());
  EXPECT_TRUE(GameObject::Find("LevelsWorld0/Level7/Katanac")->GetComponent<engine::SpriteRenderer>()->enabled());
}

TEST_F(IslandMap, ThePinchZoomsWithinItsLimitsAndTheViewEasesBackInsideThePicture) {
  KameraMovement* map = Open();
  engine::Camera* camera = Camera();
  ASSERT_TRUE(map && camera);
  engine::Vector2 centre{640, 360};
  input.Pinch(centre, 100, 600, 20);  // apart: zoom in
  EXPECT_FLOAT_EQ(camera->orthographicSize(), KameraMovement::kMinSize);
  input.Pinch(centre, 700, 20, 40);  // together: zoom out
  float size = camera->orthographicSize();
  EXPECT_GT(size, 7.0f);
  EXPECT_LE(size, KameraMovement::kMaxSize);
  h.RunFor(1.0);
  // The zoomed-out view stands inside the picture's corners again, and the
  // bounds follow the new size.
  const float left = GameObject::Find("DoleLevo")->transform()->position().x;
  EXPECT_GE(camera->ViewportToWorldPoint({0, 0, 0}).x, left - 0.05f);
  EXPECT_NEAR(map->levaGranica, left + size * camera->aspect(), 1e-3f);
  EXPECT_FALSE(map->zoom);

  // With a popup open the fingers change nothing.
  KameraMovement::makniPopup = 1;
  input.Pinch(centre, 600, 100, 20);
  EXPECT_FLOAT_EQ(camera->orthographicSize(), size);
}

TEST_F(IslandMap, ADragStaysInsideTheBoundsAndGlidesOnAfterTheRelease) {
  KameraMovement* map = Open();
  engine::Camera* camera = Camera();
  ASSERT_TRUE(map && camera);
  float startX = camera->transform()->position().x;
  input.Drag({900, 360}, {700, 360}, 10);  // pull the picture left: the view moves right
  float afterDrag = camera->transform()->position().x;
  EXPECT_GT(afterDrag, startX);
  EXPECT_TRUE(map->released);
  h.RunFor(0.5);
  float glided = camera->transform()->position().x;
  EXPECT_GT(glided, afterDrag);
  h.RunFor(3.0);
  EXPECT_LE(std::fabs(map->pomerajX), 0.0001f);  // the glide has ended
  // Far drags never take the centre out of the bounds.
  for (int k = 0; k < 4; ++k) input.Drag({1200, 100}, {50, 700}, 6);
  h.RunFor(2.0);
  engine::Vector3 p = camera->transform()->position();
  EXPECT_LE(p.x, map->desnaGranica + 1e-4f);
  EXPECT_GE(p.y, map->donjaGranica - 1e-4f);
  EXPECT_EQ(KameraMovement::makniPopup, 0);  // a drag is never a tap
}

class IslandOnline : public IslandMap {
 protected:
  void SetUp() override {
    engine::Settings::Set("caBundle", page.CaBundlePath());
    engine::Settings::Set("probeUrl", page.ProbeUrl());
    IslandMap::SetUp();
  }
  frame::CheckInternetConnection* Probe() { return frame::CheckInternetConnection::Instance(); }
  engine::testing::LoopbackEventLog page;
};

TEST_F(IslandOnline, AnAcceptedTvIsRecordedAsWatchedHiddenAndTheWalkGoesOn) {
  KameraMovement* map = Open();
  ASSERT_TRUE(input.ClickButton("LevelsWorld0/Level5"));
  ASSERT_TRUE(h.RunUntil([] { return KameraMovement::makniPopup == 4; }, 10.0));
  TapGui(std::string(kTv) + "/AnimationHolder/WATCH VIDEO Popup/Button_WatchVideoYES");
  EXPECT_EQ(KameraMovement::makniPopup, 9);
  ASSERT_TRUE(engine::testing::RunUntilNetwork(h, [] { return KameraMovement::makniPopup != 9; }));
  EXPECT_EQ(PlayerPrefs::GetString("WatchVideoWorld1"), "1");
  EXPECT_FALSE(GameObject::Find("IzmedjneTacke")->transform()->Find("tvtv1")->gameObject()->activeSelf());
  ASSERT_TRUE(h.RunUntil([] { return KameraMovement::makniPopup == 1; }, 10.0));
  EXPECT_EQ(map->monkeyCurrentLevelIndex, KameraMovement::GetMapLevelIndex(5));
  // A TV already watched leaves the list as it is; a new one is appended.
  KameraMovement::RecordWatchedTv(0, 1);
  EXPECT_EQ(PlayerPrefs::GetString("WatchVideoWorld1"), "1");
  KameraMovement::RecordWatchedTv(0, 2);
  EXPECT_EQ(PlayerPrefs::GetString("WatchVideoWorld1"), "1#2");
}

TEST_F(IslandOnline, WatchedTvsAreHiddenWhenTheMapOpens) {
  PlayerPrefs::SetString("WatchVideoWorld1", "2");
  Open();
  auto* points = GameObject::Find("IzmedjneTacke")->transform();
  EXPECT_TRUE(points->Find("tvtv1")->gameObject()->activeSelf());
  EXPECT_FALSE(points->Find("tvtv2")->gameObject()->activeSelf());
}

TEST_F(IslandOnline, LoginWaitsForTheConnectionAndTheMapIgnoresLevelsUntilTheCheckCloses) {
  KameraMovement* map = Open();
  shop::ShopManagerFull::ShopInicijalizovan = true;
  map->Dispatch("FB Login");
  EXPECT_EQ(KameraMovement::makniPopup, 8);
  ASSERT_TRUE(engine::testing::RunUntilNetwork(h, [this] { return Probe()->checkDone; }));
  h.Step();
  EXPECT_FALSE(shop::ShopManagerFull::ShopInicijalizovan);
  EXPECT_FALSE(Probe()->otvorenPopup);
  map->LevelTapped("Level3");
  h.RunFor(0.3);
  EXPECT_FALSE(map->majmunceSeMrda);
  map->Dispatch("Button_CheckOK");
  EXPECT_EQ(KameraMovement::makniPopup, 0);
  // Inviting a friend always ends with the no-connection popup.
  map->Dispatch("Friends Level 2");
  ASSERT_TRUE(engine::testing::RunUntilNetwork(h, [this] { return Probe()->otvorenPopup; }));
  EXPECT_EQ(KameraMovement::makniPopup, 8);
  input.BackKey();
  h.Step(2);
  EXPECT_EQ(KameraMovement::makniPopup, 0);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "_Mapa 1 Banana");
}

// After a finished check a later tap acts at once on its answer, while a
// new check (here one that hangs) runs on.
TEST_F(IslandOnline, ALaterLoginTapActsAtOnceOnTheLastFinishedCheck) {
  KameraMovement* map = Open();
  map->Dispatch("FB Login");
  ASSERT_TRUE(engine::testing::RunUntilNetwork(h, [this] { return Probe()->checkDone; }));
  h.Step();
  map->Dispatch("Button_CheckOK");
  page.ScriptProbe({.hang = true});
  shop::ShopManagerFull::ShopInicijalizovan = true;
  map->Dispatch("FB Login");
  h.Step(2);
  EXPECT_FALSE(shop::ShopManagerFull::ShopInicijalizovan) << "the tap waited for the new check";
  EXPECT_FALSE(Probe()->checkDone) << "a new check runs on";
  page.server().Stop();
}

TEST_F(IslandMap, OfflineTheTvAndTheButtonsOpenTheNoConnectionPopup) {
  KameraMovement* map = Open();  // no probe address: offline
  auto* probe = frame::CheckInternetConnection::Instance();
  ASSERT_NE(probe, nullptr);
  KameraMovement::makniPopup = 4;
  map->Dispatch("Button_WatchVideoYES");
  h.Step(3);
  EXPECT_TRUE(probe->otvorenPopup);
  EXPECT_EQ(KameraMovement::makniPopup, 9);
  EXPECT_FALSE(PlayerPrefs::HasKey("WatchVideoWorld1"));
  input.BackKey();  // back to the TV popup
  h.RunFor(0.5);
  EXPECT_EQ(KameraMovement::makniPopup, 4);
  EXPECT_FALSE(probe->otvorenPopup);
  for (const char* button : {"ShopFCMWLikePage", "ShopFCWatchVideo", "FB Login"}) {
    KameraMovement::makniPopup = 0;
    map->Dispatch(button);
    h.Step(3);
    EXPECT_TRUE(probe->otvorenPopup) << button;
    EXPECT_EQ(KameraMovement::makniPopup, 8) << button;
    map->Dispatch("Button_CheckOK");
    h.RunFor(0.5);
    EXPECT_EQ(KameraMovement::makniPopup, 0) << button;
  }
}

constexpr const char* kGate = "Bonus_1_5_3";

TEST_F(IslandMap, AGateIsBoughtWithBananasAndTheMonkeyWalksToItsChest) {
  StagesParser::bonusLevels = "-1#-1_-1#-1_-1#-1_-1#-1_-1#-1_-1#-1";
  StagesParser::totalSets = 6;
  StagesParser::bonusName = kGate;
  KameraMovement* map = Open();
  EXPECT_EQ(map->zadnjiOtkljucanNivo_proveraZaBonus, 6);
  auto gateOpen = [] {
    return GameObject::Find(kGate)->transform()->Find("GateOpen")->gameObject()->GetComponent<engine::SpriteRenderer>()->enabled();
  };
  // Too few bananas: refused, nothing spent.
  const std::string flagsBefore = PlayerPrefs::GetString("BonusLevel");
  StagesParser::currentBananas = 2;
  KameraMovement::makniPopup = 2;
  map->Dispatch("Button_UnlockBonusYES");
  EXPECT_EQ(KameraMovement::makniPopup, 0);
  EXPECT_EQ(StagesParser::currentBananas, 2);
  EXPECT_EQ(PlayerPrefs::GetString("BonusLevel"), flagsBefore);
  EXPECT_FALSE(gateOpen());

  StagesParser::currentBananas = 5;
  KameraMovement::makniPopup = 2;
  map->prejasiTelevizor = true;  // the TV on the way was declined before
  map->Dispatch("Button_UnlockBonusYES");
  EXPECT_EQ(StagesParser::currentBananas, 2);
  EXPECT_EQ(PlayerPrefs::GetString("BonusLevel"), "0#-1_-1#-1_-1#-1_-1#-1_-1#-1_-1#-1");
  EXPECT_EQ(PlayerPrefs::GetInt("TotalBananas"), 2) << "the price is stored with the gate";
  EXPECT_FALSE(PlayerPrefs::Store().hasUnsavedChanges());
  EXPECT_EQ(StagesParser::bonusID, 1);
  EXPECT_TRUE(gateOpen());
  engine::Transform* steps = GameObject::Find(kGate)->transform()->Find("Koraci do kovcega");
  engine::Vector3 firstStep = steps->GetChild(0)->position();
  ASSERT_TRUE(h.RunUntil([&] { return (Monkey() - firstStep).sqrMagnitude() < 0.01f; }, 15.0));
  EXPECT_EQ(MonkeyState(), "Running");  // it runs up the steps too
  ASSERT_TRUE(h.RunUntil([] { return StagesParser::bonusLevel; }, 15.0));
  EXPECT_EQ(MonkeyState(), "Idle");
  engine::Vector3 chestStep = steps->GetChild(1)->position();
  EXPECT_LT((Monkey() - chestStep).sqrMagnitude(), 1e-6f);
  EXPECT_LT((StagesParser::pozicijaMajmuncetaNaMapi - chestStep).sqrMagnitude(), 1e-6f);
  StagesParser::bonusLevel = false;
}

// By taps alone: the gate offers its unlock, Yes buys it, the monkey climbs to
// the chest and leaves for the bonus lesson; back on the map the chest opens
// and its reward is collected, once.
TEST_F(IslandMap, ATapOnAGateOffersItAndItsChestPaysOnceOnTheWayBack) {
  StagesParser::bonusLevels = "-1#-1_-1#-1_-1#-1_-1#-1_-1#-1_-1#-1";
  StagesParser::totalSets = 6;
  StagesParser::currentBananas = 4;
  StagesParser::powerup_magnets = StagesParser::powerup_doublecoins = StagesParser::powerup_shields = 0;
  Open();
  auto tapWorld = [&](const char* name) {
    auto at = Input::ScreenCenterOf(GameObject::Find(name));
    ASSERT_TRUE(at) << name;
    input.Tap(*at);
  };
  tapWorld(kGate);
  EXPECT_EQ(KameraMovement::makniPopup, 2);
  EXPECT_EQ(StagesParser::bonusName, kGate);
  const std::string unlock = "UNLOCK HOLDER/AnimationHolderGlavni/AnimationHolder/UNLOCK Popup";
  EXPECT_EQ(GameObject::Find("_GUI/" + unlock + "/Price")->GetComponent<engine::TextMesh>()->text, "x 3");
  h.RunFor(0.6);
  TapGui(unlock + "/Button_UnlockBonusYES");
  EXPECT_EQ(StagesParser::currentBananas, 1);
  // The TV on the way stops the monkey; declined, it climbs on.
  ASSERT_TRUE(h.RunUntil([] { return KameraMovement::makniPopup == 4; }, 20.0));
  h.RunFor(0.6);
  TapGui(std::string(kTv) + "/AnimationHolder/WATCH VIDEO Popup/Button_WatchVideoNO");
  ASSERT_TRUE(h.RunUntil([] { return StagesParser::bonusLevel; }, 20.0));
  StagesParser::bonusLevel = false;

  Open();  // the bonus lesson's way back
  ASSERT_TRUE(h.RunUntil([] { return KameraMovement::makniPopup == 7; }, 6.0));
  EXPECT_EQ(PlayerPrefs::GetString("BonusLevel"), "1#-1_-1#-1_-1#-1_-1#-1_-1#-1_-1#-1");
  h.Step(2);
  TapGui("REWARD HOLDER/AnimationHolderGlavni/AnimationHolder/RewardCollectPopup/Button_CollectReward");
  EXPECT_EQ(StagesParser::powerup_magnets, 1);
  EXPECT_EQ(KameraMovement::makniPopup, 0);

  StagesParser::pozicijaMajmuncetaNaMapi = {};
  Open();  // a later visit: the chest stands open and takes no tap
  h.RunFor(0.6);
  tapWorld(kGate);
  h.RunFor(1.0);
  EXPECT_EQ(KameraMovement::makniPopup, 0);
  EXPECT_FALSE(StagesParser::bonusLevel);
  StagesParser::powerup_magnets = 0;
}

TEST_F(IslandMap, AGateAfterALevelNotYetOpenOnlyClosesThePopup) {
  StagesParser::bonusLevels = "-1#-1";
  StagesParser::bonusName = "Bonus_2_15_1";
  StagesParser::currentBananas = 9;
  KameraMovement* map = Open();
  KameraMovement::makniPopup = 2;
  map->Dispatch("Button_UnlockBonusYES");
  EXPECT_EQ(KameraMovement::makniPopup, 0);
  EXPECT_EQ(StagesParser::currentBananas, 9);
  EXPECT_FALSE(map->kretanjeDoKovcega);
}

engine::Sprite* SpriteAt(const std::string& path) {
  GameObject* obj = KameraMovement::Gui(path);
  return obj ? obj->GetComponent<engine::SpriteRenderer>()->sprite.get() : nullptr;
}

TEST_F(IslandMap, BackFromAChestTheRewardPopupGrantsItOnce) {
  StagesParser::bonusName = kGate;
  StagesParser::bonusID = 1;
  StagesParser::pozicijaMajmuncetaNaMapi = {1, 1, 0};
  StagesParser::powerup_magnets = StagesParser::powerup_doublecoins = StagesParser::powerup_shields = 5;
  KameraMovement* map = Open();
  EXPECT_LT((Monkey() - engine::Vector3{1, 1, 0}).sqrMagnitude(), 1e-6f);
  EXPECT_EQ(map->monkeyCurrentLevelIndex, KameraMovement::GetMapLevelIndex(5));
  const std::string popup = "REWARD HOLDER/AnimationHolderGlavni";
  EXPECT_FLOAT_EQ(GameObject::Find("_GUI/" + popup + "/PomocniColliderKodOtvaranjaKovcega")->transform()->localScale().x, 200);
  ASSERT_TRUE(h.RunUntil([] { return KameraMovement::makniPopup == 7; }, 5.0));
  const std::string slots = popup + "/AnimationHolder/RewardCollectPopup/Reward";
  EXPECT_EQ(SpriteAt(slots + "1"), SpriteAt(ChestReward::IconOf(1)));  // one magnet
  EXPECT_FALSE(GameObject::Find("_GUI/" + slots + "2"));
  h.Step(2);
  TapGui(popup + "/AnimationHolder/RewardCollectPopup/Button_CollectReward");
  EXPECT_EQ(KameraMovement::makniPopup, 0);
  EXPECT_EQ(StagesParser::powerup_magnets, 6);
  EXPECT_EQ(PlayerPrefs::GetString("PowerUps"), "5#6#5");
  map->DodeliNagrade();  // a second collect grants nothing
  EXPECT_EQ(StagesParser::powerup_magnets, 6);

  // Later worlds give all three, each slot with its own power-up's icon.
  StagesParser::currSetIndex = 3;
  map->PodesiReward();
  for (int k = 1; k <= 3; ++k) EXPECT_EQ(SpriteAt(slots + std::to_string(k)), SpriteAt(ChestReward::IconOf(k))) << k;
  StagesParser::currSetIndex = 0;
  StagesParser::powerup_magnets = StagesParser::powerup_doublecoins = StagesParser::powerup_shields = 0;
}

TEST_F(IslandMap, LeavingABonusLevelByItsMenuReturnsToTheChestWithoutAReward) {
  StagesParser::bonusName = kGate;
  StagesParser::pozicijaMajmuncetaNaMapi = {1, 1, 0};
  StagesParser::dodatnaProveraIzasaoIzBonusa = true;
  Open();
  h.RunFor(5.0);
  EXPECT_EQ(KameraMovement::makniPopup, 0);
  EXPECT_FALSE(StagesParser::dodatnaProveraIzasaoIzBonusa);
  EXPECT_LT((Monkey() - engine::Vector3{1, 1, 0}).sqrMagnitude(), 1e-6f);
}

TEST_F(IslandMap, TheWorldsButtonLeavesForTheWorldMapNotTheHub) {
  Open();
  h.Step(2);
  TapGui("INTERFACE HOLDER/ButtonBackToWorlds");
  EXPECT_TRUE(h.RunUntil([] { return engine::SceneManager::GetActiveScene().name() == "All Maps"; }, 2.0));
}

}  // namespace
}  // namespace game::maps
