// The older main menu as a player uses it: the two switches with their
// overlays and the store, presses that end elsewhere, the card shop's cards,
// play and exit.
#include "game/runner/menus/MainMenuManage.h"

#include <gmock/gmock.h>

#include "engine/core/Transform.h"
#include "engine/device/Application.h"
#include "engine/physics3d/Collider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/frame/store/StagesParser.h"
#include "game/frame/ui/FrameObjects.h"
#include "game/runner/menus/MenuParts.h"
#include "game/runner/testing/OldScreenFixture.h"
#include "game/shop/ShopManager.h"

namespace game::runner::menus {
namespace {

using engine::PlayerPrefs;
using frame::PlaySounds;
using ::testing::Contains;
using ::testing::IsEmpty;
using ::testing::Not;

// Drives the older main menu through taps, presses and releases, then reads the switches, the
// store and the recorded sounds. OverlayShown tells a switch's state by its "Off" child, while
// Shown compares sprite objects for a menu that starts with its switches off.
class MainMenuManageTest : public testing::OldScreenFixture {
 protected:
  static bool OverlayShown(const char* toggle) {
    return Obj(std::string(toggle) + "/Icon/Off")->GetComponent<engine::SpriteRenderer>()->enabled();
  }
  static std::shared_ptr<engine::Sprite> Shown(const char* name) {
    return Obj(name)->GetComponent<engine::SpriteRenderer>()->sprite;
  }
};

TEST_F(MainMenuManageTest, TheMusicSwitchFlipsTheOverlayTheMenuMusicAndTheStore) {
  Launch(kMainMenuScene);
  EXPECT_TRUE(Playing(PlaySounds::BackgroundMusic_Menu));
  EXPECT_FALSE(OverlayShown("MusicMain"));

  Tap("MusicMain");
  EXPECT_FALSE(PlaySounds::musicOn);
  EXPECT_TRUE(OverlayShown("MusicMain"));
  EXPECT_FALSE(Playing(PlaySounds::BackgroundMusic_Menu));
  EXPECT_EQ(PlayerPrefs::GetInt("musicOn"), 0);
  // Switching music off makes no click; the click belongs to switching it on, further down.
  EXPECT_THAT(TakePlays(), IsEmpty());

  Tap("MusicMain");
  EXPECT_TRUE(PlaySounds::musicOn);
  EXPECT_FALSE(OverlayShown("MusicMain"));
  EXPECT_EQ(PlayerPrefs::GetInt("musicOn"), 1);
  EXPECT_THAT(TakePlays(), Contains("Button_MusicOn"));
  EXPECT_TRUE(Playing(PlaySounds::BackgroundMusic_Menu));
  PlayerPrefs::Close();  // what a restart reads
  EXPECT_EQ(PlayerPrefs::GetInt("musicOn"), 1);
}

TEST_F(MainMenuManageTest, WithSoundOffMusicComesBackSilentlyAndSoundWithItsClick) {
  Launch(kMainMenuScene);
  Tap("SoundMain");
  EXPECT_FALSE(PlaySounds::soundOn);
  EXPECT_TRUE(OverlayShown("SoundMain"));
  EXPECT_EQ(PlayerPrefs::GetInt("soundOn"), 0);
  Tap("MusicMain");
  // Drops the plays made so far, so the next check covers just the tap that brings the music back.
  TakePlays();
  Tap("MusicMain");
  EXPECT_THAT(TakePlays(), Not(Contains("Button_MusicOn")));
  Tap("SoundMain");
  EXPECT_TRUE(PlaySounds::soundOn);
  EXPECT_FALSE(OverlayShown("SoundMain"));
  EXPECT_EQ(PlayerPrefs::GetInt("soundOn"), 1);
  // The sound switch is on again by the time its click is asked for, so this click is heard
  // although sound was off before the tap.
  EXPECT_THAT(TakePlays(), Contains("Button_SoundOn"));
}

TEST_F(MainMenuManageTest, StoredSwitchesOffShowTheOffSpritesAndNoMusic) {
  // Both flags are static and are set before the menu starts, so it finds them off as after a
  // stored choice.
  Launch(kMainMenuScene, [] {
    PlaySounds::musicOn = PlaySounds::soundOn = false;
  });
  // Equal pointers mean the switch has taken the very sprite its off holder carries.
  EXPECT_EQ(Shown("MusicMain"), Shown("MusicOffMain"));
  EXPECT_EQ(Shown("SoundMain"), Shown("SoundOff"));
  EXPECT_FALSE(Playing(PlaySounds::BackgroundMusic_Menu));
}

TEST_F(MainMenuManageTest, APressThatEndsOnAnotherButtonRestoresItAndActsThere) {
  Launch(kMainMenuScene);
  // Read before the press, which shrinks the button to 0.8 of its scale: 1 becomes 0.8 until the
  // release restores it.
  const engine::Vector3 scale = Obj("ButtonFreeCoins")->transform()->localScale();
  PressOn("ButtonFreeCoins");
  EXPECT_FLOAT_EQ(Obj("ButtonFreeCoins")->transform()->localScale().x, scale.x * 0.8f);
  ReleaseOn("MusicMain");
  EXPECT_FLOAT_EQ(Obj("ButtonFreeCoins")->transform()->localScale().x, scale.x);
  EXPECT_FALSE(PlaySounds::musicOn);
  h.RunFor(0.3);
  EXPECT_FALSE(shop::ShopManager::otvorenShop) << "the release decides";

  // A press on nothing makes the release do nothing.
  input.Press(AtWorld(0, 4.7f));
  ReleaseOn("MusicMain");
  // Still false from the earlier release; had this one acted, the switch would have flipped to
  // true.
  EXPECT_FALSE(PlaySounds::musicOn);
}

TEST_F(MainMenuManageTest, TheShopCardIsOffSoFreeCoinsTakesItsPlaceAndOpensWithTheStoredCoins) {
  // As the start-up reads the stored total into the coins' door.
  Launch(kMainMenuScene, [] {
    PlayerPrefs::SetInt("TotalMoney", 4321);
    frame::StagesParser::currentMoney = 4321;
  });
  EXPECT_FALSE(shop::ShopManager::shopExists) << "the shop switches its card off";
  EXPECT_EQ(Obj("ButtonShop"), nullptr);
  // The dock and the button inside it must share one x, so moving the dock carries the button to
  // its place.
  EXPECT_FLOAT_EQ(Obj("ButtonFreeCoinsDock")->transform()->position().x,
                  Obj("ButtonFreeCoinsDock/ButtonFreeCoins")->transform()->position().x);
  EXPECT_FALSE(Obj("ShopManager/_HolderShop")) << "fitted and hidden at the start";
  Tap("ButtonFreeCoins");
  EXPECT_THAT(TakePlays(), Contains("Button_OpenLevel"));
  h.RunFor(0.3);
  EXPECT_TRUE(shop::ShopManager::otvorenShop);
  EXPECT_NE(Obj("ShopManager/_HolderShop/HolderFreeCoinsCard"), nullptr);
  EXPECT_EQ(Obj("ShopManager/_HolderShop/HolderShopCard"), nullptr);
  EXPECT_EQ(Obj("ShopManager/_HolderShop/HolderFrame/ShopRamDesnoHolder/ShopRamDesno/FinishCoins/"
                "TextFreeCoinsUp1")->GetComponent<engine::TextMesh>()->text,
            "4321");
  // The free-coins header stands alone, centred.
  engine::GameObject* header = Obj("ShopManager/_HolderShop/HolderHeader/ShopHeaderOn1");
  ASSERT_NE(header, nullptr);
  // CardShop builds this header at x = 2.4 beside the shop's; without a shop card it has been
  // moved to 0.
  EXPECT_FLOAT_EQ(header->transform()->localPosition().x, 0);
  for (const char* other : {"ShopHeaderOn", "ShopHeaderOff1", "ShopHeaderOff"})
    EXPECT_EQ(Obj(std::string("ShopManager/_HolderShop/HolderHeader/") + other), nullptr) << other;
}

TEST_F(MainMenuManageTest, PlayOpensTheWorldMapWithItsClick) {
  Launch(kMainMenuScene);
  PressOn("PlayMainFly");
  ReleaseOn("PlayMainFly");
  EXPECT_THAT(TakePlays(), Contains("Button_Play"));
  h.Step();
  EXPECT_EQ(Active(), "All Maps");
}

TEST_F(MainMenuManageTest, ExitQuits) {
  Launch(kMainMenuScene);
  Tap("ButtonExit");
  EXPECT_TRUE(engine::Application::isQuitting());
}

// Runs without the fixture, since it builds its own scene with a shop that has no cards; folder,
// settings and static flags are therefore set up and put back here by hand.
TEST(MainMenuManageShop, WithoutCardsTheirButtonsGoAndFreeCoinsTakesTheShopPlace) {
  engine::testing::TempFolder data;
  // Must come before the harness and any store access, so that the saved values land in the
  // temporary folder.
  engine::Settings::Set("dataDir", data.path().string());
  {
    // The block ends the harness before the clean-up below; the folder, declared outside, outlives
    // both.
    engine::testing::Harness h;
    h.RegisterScene("Menu", 0, [](engine::Scene&) {
      frame::CreateSceneCamera("Main Camera");
      auto* shopObj = engine::GameObject::Create("ShopManager");
      shopObj->AddComponent<shop::ShopManager>();  // no cards
      shop::ShopManager::freeCoinsExists = false;
      Button("ButtonShop", nullptr, {5, -3, 0}, "RunnerMenus/shop", 1);
      Button("ButtonFreeCoins", Node("ButtonFreeCoinsDock", nullptr, {3, -3, 0}), {},
             "RunnerMenus/freecoins", 1);
      engine::GameObject::Create("Menu")->AddComponent<MainMenuManage>();
    });
    h.Launch();
    h.Step();
    EXPECT_FALSE(shop::ShopManager::shopExists);
    EXPECT_EQ(engine::GameObject::Find("ButtonShop"), nullptr);
    EXPECT_EQ(engine::GameObject::Find("ButtonFreeCoins"), nullptr);
    // The dock was built at x = 3 and takes over the 5 of the removed shop button.
    EXPECT_FLOAT_EQ(engine::GameObject::Find("ButtonFreeCoinsDock")->transform()->position().x, 5);
  }
  // The flag is static and would otherwise stay false for the tests that follow in this process.
  shop::ShopManager::freeCoinsExists = true;
  PlayerPrefs::Close();
  engine::Settings::Reset();
}

}  // namespace
}  // namespace game::runner::menus
