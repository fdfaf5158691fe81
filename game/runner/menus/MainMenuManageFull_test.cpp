// The fuller main menu: switches that swap sprites, the language flags and
// their stored number, the flag strip's limits, the leaderboard slide, the
// card shop, play and the back key.
#include "game/runner/menus/MainMenuManageFull.h"

#include <gmock/gmock.h>

#include "engine/anim/Animation.h"
#include "engine/core/Transform.h"
#include "engine/device/Application.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/runner/testing/OldScreenFixture.h"
#include "game/shop/ShopManager.h"

namespace game::runner::menus {
namespace {

using engine::PlayerPrefs;
using frame::PlaySounds;
using ::testing::Contains;

// Drives the full menu scene through taps and reads back what it shows. The helpers look objects
// up by name on each call, so they see the scene as it stands after the last tap, and the flag
// test opens the strip afresh for each flag because a chosen flag closes it again.
class MainMenuManageFullTest : public testing::OldScreenFixture {
 protected:
  // The picture's name: every object loads its own copy of a sprite.
  static std::string Shown(std::string_view name) {
    return Obj(name)->GetComponent<engine::SpriteRenderer>()->sprite->name;
  }
  static std::string Label() { return Obj("Text2letters")->GetComponent<engine::TextMesh>()->text; }
  // Opening needs time: 0.6 s after the tap the strip must be found by name and the static
  // LanguagesAktivan must be true. Callers can then tap flags or arrows.
  void OpenStrip() {
    Tap("ButtonLanguage");
    h.RunFor(0.6);
    ASSERT_NE(Obj("Zastave"), nullptr);
    ASSERT_TRUE(MainMenuManageFull::LanguagesAktivan);
  }
  static float StripX() { return Obj("Zastave")->transform()->position().x; }
};

TEST(MainMenuFlags, NamesAndLabelsOfTheFourteenFlags) {
  EXPECT_EQ(MainMenuManageFull::LabelOf(1), "RU");
  EXPECT_EQ(MainMenuManageFull::LabelOf(4), "ENG");
  EXPECT_EQ(MainMenuManageFull::LabelOf(14), "JPN");
  for (int bad : {0, 15, -1}) EXPECT_EQ(MainMenuManageFull::LabelOf(bad), "") << bad;
  EXPECT_EQ(MainMenuManageFull::FlagNumber("Flag1"), 1);
  EXPECT_EQ(MainMenuManageFull::FlagNumber("Flag14"), 14);
  // A name counts only as a whole: a leading zero, a missing number, a sign, a lower-case f or
  // trailing text such as the "Referenca" of the sample pictures gives 0, as do numbers outside
  // 1..14.
  for (const char* bad : {"Flag0", "Flag15", "Flag01", "Flag", "Flag1Referenca", "flag2", "Flag-1"})
    EXPECT_EQ(MainMenuManageFull::FlagNumber(bad), 0) << bad;
}

TEST_F(MainMenuManageFullTest, EachFlagShowsItselfAndItsLabelAndIsStored) {
  Launch(kMainMenuFullScene);
  for (int n = 1; n <= MainMenuManageFull::kFlags; ++n) {
    SCOPED_TRACE(n);
    OpenStrip();
    // Brought to the middle, as the slide arrows would.
    const std::string flag = "Flag" + std::to_string(n);
    // Shifting the strip by minus the flag's world x puts the flag at x = 0: a strip at 2 with a
    // flag at 5 goes to -3, and the flag moves by the same -5.
    engine::Vector3 strip = Obj("Zastave")->transform()->position();
    strip.x -= Obj(flag)->transform()->position().x;
    Obj("Zastave")->transform()->SetPosition(strip);
    Tap(flag);
    EXPECT_EQ(Shown("TrenutniJezik"), Shown(flag + "Referenca"));
    // The table counts from 0 and the flags from 1, so flag 3 reads entry 2, "CH".
    EXPECT_EQ(Label(), MainMenuManageFull::JezikTekst[n - 1]);
    EXPECT_EQ(PlayerPrefs::GetInt("LanguageFlag"), n);
    EXPECT_EQ(Obj("Zastave"), nullptr) << "the strip closes";
    EXPECT_FALSE(MainMenuManageFull::LanguagesAktivan);
    EXPECT_TRUE(h.LogContains(flag));
    h.RunFor(0.4);  // the strip's leave clip
  }
  // Closing the store makes the next read come from what was saved; 14 is the last flag the loop
  // chose.
  PlayerPrefs::Close();
  EXPECT_EQ(PlayerPrefs::GetInt("LanguageFlag"), 14);
}

TEST_F(MainMenuManageFullTest, AStoredFlagIsShownAtTheStart) {
  Launch(kMainMenuFullScene, [] { PlayerPrefs::SetInt("LanguageFlag", 3); });
  EXPECT_TRUE(h.LogContains("BrojZastave3"));
  EXPECT_EQ(Label(), "CH");
  EXPECT_EQ(Shown("TrenutniJezik"), Shown("Flag3Referenca"));
}

// 15 is one past the last flag. The number is still read and logged, but picture and label keep
// the scene's flag 4, "ENG".
TEST_F(MainMenuManageFullTest, AStoredFlagOutsideTheTableLeavesTheSceneDefault) {
  Launch(kMainMenuFullScene, [] { PlayerPrefs::SetInt("LanguageFlag", 15); });
  EXPECT_TRUE(h.LogContains("BrojZastave15"));
  EXPECT_EQ(Label(), "ENG");
  EXPECT_EQ(Shown("TrenutniJezik"), Shown("Flag4Referenca"));
}

TEST_F(MainMenuManageFullTest, NoStoredFlagLeavesTheSceneDefault) {
  Launch(kMainMenuFullScene);
  EXPECT_TRUE(h.LogContains("BrojZastave0"));
  EXPECT_EQ(Label(), "ENG");
  EXPECT_EQ(Shown("TrenutniJezik"), Shown("Flag4Referenca"));
}

TEST_F(MainMenuManageFullTest, TheStripMovesInHalfUnitsUpToItsLimits) {
  Launch(kMainMenuFullScene);
  OpenStrip();
  const float left = Obj("HolderLanguageFlagsMove/MainLanguageSlideLevo")->transform()->position().x;
  const float right = Obj("HolderLanguageFlagsMove/MainLanguageSlideDesno")->transform()->position().x;
  float x = StripX();
  int moves = 0;
  // Taps until one no longer moves the strip; the cap of 60 ends the loop even if the limit fails.
  for (int i = 0; i < 60; ++i) {
    Tap("HolderLanguageFlagsMove/MainLanguageSlideLevo");
    if (StripX() == x) break;
    EXPECT_NEAR(x - StripX(), 0.5f, 1e-4);
    x = StripX();
    ++moves;
  }
  EXPECT_GT(moves, 0);
  // If the left arrow stood at -7, the limit would be -16: a strip stepping from -15.5 to -16
  // stops there, as x <= -16 and x + 0.5 > -16.
  EXPECT_LE(x, left - 9);
  EXPECT_GT(x + 0.5f, left - 9) << "stops at the first step past the limit";
  for (int i = 0; i < 80; ++i) {
    Tap("HolderLanguageFlagsMove/MainLanguageSlideDesno");
    if (StripX() == x) break;
    EXPECT_NEAR(StripX() - x, 0.5f, 1e-4);
    x = StripX();
  }
  // The mirrored check: with the right arrow at 7 the limit would be 3.5, so the strip rests at
  // 3.5 or less than half a unit beyond.
  EXPECT_GE(x, right - 3.5f);
  EXPECT_LT(x - 0.5f, right - 3.5f);
  EXPECT_TRUE(h.LogContains("SlideLevo Button"));
  EXPECT_TRUE(h.LogContains("SlideDesno Button"));
}

TEST_F(MainMenuManageFullTest, SwitchesSwapTheirSpritesStoreAndLog) {
  Launch(kMainMenuFullScene);
  const std::string musicOn = Shown("ButtonMusic");
  Tap("ButtonMusic");
  EXPECT_FALSE(PlaySounds::musicOn);
  EXPECT_EQ(Shown("ButtonMusic"), Shown("ButtonMusicOff"));
  EXPECT_FALSE(Playing(PlaySounds::BackgroundMusic_Menu));
  EXPECT_EQ(PlayerPrefs::GetInt("musicOn"), 0);
  EXPECT_TRUE(h.LogContains("Music Promena :0"));
  EXPECT_TRUE(h.LogContains("MusicON: False"));
  Tap("ButtonMusic");
  EXPECT_EQ(Shown("ButtonMusic"), musicOn);
  EXPECT_TRUE(Playing(PlaySounds::BackgroundMusic_Menu));
  EXPECT_TRUE(h.LogContains("MusicON: True"));

  Tap("ButtonSound");
  EXPECT_FALSE(PlaySounds::soundOn);
  EXPECT_EQ(Shown("ButtonSound"), Shown("ButtonSoundOff"));
  EXPECT_EQ(PlayerPrefs::GetInt("soundOn"), 0);
  EXPECT_TRUE(h.LogContains("Sound Promena :0"));
  // Empties the recorded plays, so the next check sees the sounds of the news button alone.
  TakePlays();
  Tap("ButtonNews");
  EXPECT_TRUE(h.LogContains("ButtonNews Button"));
  EXPECT_TRUE(TakePlays().empty()) << "clicks stay quiet with sound off";
  Tap("ButtonSound");
  EXPECT_THAT(TakePlays(), Contains("Button_SoundOn"));
  EXPECT_TRUE(h.LogContains("SoundON: True"));
}

TEST_F(MainMenuManageFullTest, TheLeaderboardSlidesInAndOutAndTheShopOpens) {
  Launch(kMainMenuFullScene);
  auto* board = Obj("HolderLeaderboardMove");
  // The closed position is the reference: opening moves the board to a smaller x, and closing must
  // bring it back to the same value.
  const float away = board->transform()->position().x;
  Tap("MainLeaderboardArrow");
  h.RunFor(0.5);
  EXPECT_LT(board->transform()->position().x, away);
  Tap("MainLeaderboardArrow");
  h.RunFor(0.5);
  EXPECT_FLOAT_EQ(board->transform()->position().x, away);
  EXPECT_TRUE(h.LogContains("LeaderboardArrow Button"));

  Tap("ButtonShop");
  h.RunFor(0.3);
  EXPECT_TRUE(shop::ShopManager::otvorenShop);
  EXPECT_NE(Obj("ShopManager/_HolderShop/HolderShopCard"), nullptr);
  EXPECT_TRUE(h.LogContains("ButtonShop Button"));
}

TEST_F(MainMenuManageFullTest, PlayOpensTheWorldMapAFrameLater) {
  Launch(kMainMenuFullScene);
  Tap("MainPlayButton");
  EXPECT_THAT(TakePlays(), Contains("Button_Play"));
  // One step for the frame that play waits and one for the scene change.
  h.Step(2);
  EXPECT_EQ(Active(), "All Maps");
}

TEST_F(MainMenuManageFullTest, TheBackKeyLeadsHomeWithoutClosingTheApp) {
  Launch(kMainMenuFullScene);
  input.BackKey();
  h.RunFor(2);
  EXPECT_FALSE(engine::Application::isQuitting());
  EXPECT_EQ(Active(), "MainScene");
}

}  // namespace
}  // namespace game::runner::menus
