/*
 * Runs the sound bank inside an engine harness and checks its switches, its bindings and what each
 * operation plays. A test normally calls Launch, which builds the managers in a first scene, then
 * calls static operations and drains the audio system's record of plays through TakePlays. Closing
 * PlayerPrefs before a read makes the test see what was saved, not what is held in memory.
 * PlaySounds keeps its state in static fields that outlast a test, so tests set the values they
 * depend on or let Launch load them.
 */
#include "game/frame/sound/PlaySounds.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/device/Settings.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/testing/Harness.h"
#include "engine/testing/TempFolder.h"
#include "game/frame/sound/SoundBank.h"
#include "game/frame/sound/SoundManager.h"

namespace game::frame {
namespace {

using engine::PlayerPrefs;

// Gives each test its own data folder and harness. Nothing is launched by the constructor, so a
// test can fill the store or register its own template first.
class SoundBankTest : public ::testing::Test {
 protected:
  SoundBankTest() { engine::Settings::Set("dataDir", data_.path().string()); }
  ~SoundBankTest() override {
    // The store is closed while the data folder setting still stands, and this body runs before
    // the harness and the folder are destroyed.
    PlayerPrefs::Close();
    engine::Settings::Reset();
  }

  // The start-up's managers in a first scene, as the game builds them.
  void Launch() {
    // Comes before the launch because the scene's builder instantiates the bank by template name.
    // It also sets the stomp counter back to 0.
    RegisterSoundBank();
    h_.RegisterScene("Start", 0, [](engine::Scene&) { CreateSoundAndTextManagers(); });
    h_.Launch();
    h_.Step();
  }

  engine::AudioSystem& audio() { return h_.engine().Service<engine::AudioSystem>(); }
  // The sources that started playing since the last call, by object name.
  std::vector<std::string> TakePlays() {
    std::vector<std::string> out;
    // The names are copied out before the record is cleared, so the next call reports only newer
    // plays.
    for (const auto& p : audio().plays()) out.push_back(p.source);
    audio().ClearPlays();
    return out;
  }

  // Declared before the harness and therefore destroyed after it, so the folder outlasts the
  // engine that uses it.
  engine::testing::TempFolder data_;
  engine::testing::Harness h_;
};

TEST_F(SoundBankTest, FirstStartCreatesBothSwitchesOn) {
  // Both fields initially hold true, so they are turned off here to prove that loading turned them
  // on.
  PlaySounds::soundOn = PlaySounds::musicOn = false;
  Launch();
  EXPECT_TRUE(PlaySounds::soundOn);
  EXPECT_TRUE(PlaySounds::musicOn);
  PlayerPrefs::Close();  // what was saved is what a restart reads
  // The fallback of -1 matches neither stored value, so a key that was never saved fails the
  // check.
  EXPECT_EQ(PlayerPrefs::GetInt("soundOn", -1), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("musicOn", -1), 1);
}

TEST_F(SoundBankTest, StoredSwitchesAreLoaded) {
  // Stored before the launch, so LoadSwitches finds the key and reads instead of writing defaults.
  // The two values differ, which would expose swapped keys.
  PlayerPrefs::SetInt("soundOn", 0);
  PlayerPrefs::SetInt("musicOn", 1);
  PlayerPrefs::Save();
  Launch();
  EXPECT_FALSE(PlaySounds::soundOn);
  EXPECT_TRUE(PlaySounds::musicOn);
}

TEST_F(SoundBankTest, SwitchesAreSavedOnPauseAndQuitAndSurviveARestart) {
  Launch();
  PlaySounds::musicOn = false;  // the settings screen, without writing the key
  // Only the field was changed, so the stored 0 can come only from a save made on pausing.
  h_.engine().SetApplicationPaused(true);
  PlayerPrefs::Close();
  EXPECT_EQ(PlayerPrefs::GetInt("musicOn", -1), 0);
  EXPECT_EQ(PlayerPrefs::GetInt("soundOn", -1), 1);

  // Changed while paused, so the store still holds 1. The check after resuming expects that old
  // value, and the one after quitting expects the new 0.
  PlaySounds::soundOn = false;
  h_.engine().SetApplicationPaused(false);  // resuming writes nothing
  PlayerPrefs::Close();
  EXPECT_EQ(PlayerPrefs::GetInt("soundOn", -1), 1);

  h_.engine().Quit();
  PlayerPrefs::Close();
  EXPECT_EQ(PlayerPrefs::GetInt("soundOn", -1), 0);

  // Both fields are set opposite to the stored values, so the false results below must come from
  // the store.
  PlaySounds::soundOn = PlaySounds::musicOn = true;
  PlaySounds::LoadSwitches();
  EXPECT_FALSE(PlaySounds::soundOn);
  EXPECT_FALSE(PlaySounds::musicOn);
}

TEST_F(SoundBankTest, EverySourceIsFoundWithItsClip) {
  Launch();
  for (const PlaySounds::Slot& slot : PlaySounds::Slots()) {
    SCOPED_TRACE(std::string(slot.childName));
    // Stops the test on an empty reference, since the following lines read through it.
    ASSERT_TRUE(*slot.field);
    EXPECT_EQ((*slot.field)->gameObject()->name(), slot.childName);
    ASSERT_TRUE((*slot.field)->clip);
    // The builder loads each clip by its child's name, so clip, child and table entry should all
    // agree.
    EXPECT_EQ((*slot.field)->clip->name, slot.childName);
    EXPECT_GT((*slot.field)->clip->length, 0);
    EXPECT_FALSE((*slot.field)->isPlaying());  // nothing plays by itself
  }
  EXPECT_TRUE(PlaySounds::BackgroundMusic_Menu->loop);
}

TEST_F(SoundBankTest, EachOperationPlaysOrStopsItsOwnChild) {
  Launch();
  // Holds operations with one fixed source. Play_Jump, Play_VoiceJump, Play_Landing and
  // Play_SmashBaboon vary their source and are tested separately.
  const std::vector<std::pair<void (*)(), const char*>> plays{
      {PlaySounds::Play_Button_MusicOn, "Button_MusicOn"},
      {PlaySounds::Play_Button_SoundOn, "Button_SoundOn"},
      {PlaySounds::Play_Button_Play, "Button_Play"},
      {PlaySounds::Play_Button_GoBack, "Button_GoBack"},
      {PlaySounds::Play_Button_OpenWorld, "Button_OpenWorld"},
      {PlaySounds::Play_Button_OpenLevel, "Button_OpenLevel"},
      {PlaySounds::Play_Button_LockedLevel_Click, "Button_LockedLevel_Click"},
      {PlaySounds::Play_Button_Pause, "Button_Pause"},
      {PlaySounds::Play_Button_NextLevel, "Button_NextLevel"},
      {PlaySounds::Play_Button_RestartLevel, "Button_RestartLevel"},
      {PlaySounds::Play_Run, "Run"},
      {PlaySounds::Play_Landing_Strong, "Landing_Strong"},
      {PlaySounds::Play_SmashGorilla, "SmashGorilla"},
      {PlaySounds::Play_Level_Failed_Popup, "Level_Failed_Popup"},
      {PlaySounds::Play_Level_Completed_Popup, "Level_Completed_Popup"},
      {PlaySounds::Play_CollectCoin, "CollectCoin"},
      {PlaySounds::Play_CollectCoin_2nd, "CollectCoin_2nd"},
      {PlaySounds::Play_CollectCoin_3rd, "CollectCoin_3rd"},
      {PlaySounds::Play_GetStar, "GetStar"},
      {PlaySounds::Play_GetStar2, "GetStar2"},
      {PlaySounds::Play_GetStar3, "GetStar3"},
      {PlaySounds::Play_CoinsSpent, "CoinsSpent"},
      {PlaySounds::Play_NoMoreCoins, "NoMoreCoins"},
      {PlaySounds::Play_BiljkaUgriz, "PiranhaPlantBite"},
      {PlaySounds::Play_CollectBanana, "Collect_Banana"},
      {PlaySounds::Play_CollectDiamond, "Collect_Diamond"},
      {PlaySounds::Play_CollectPowerUp, "Collect_PowerUp"},
      {PlaySounds::Play_Glide, "Glide"},
      {PlaySounds::Play_OtkljucavanjeNivoa, "LevelUnlock"},
      {PlaySounds::Play_Otvaranje_Kovcega, "UnlockChest"},
      {PlaySounds::Play_Bure_Eksplozija, "BarrelExplode"},
      {PlaySounds::Play_TNTBure_Eksplozija, "TNTBarrelExplode"},
      {PlaySounds::Play_MushroomBounce, "MushroomBounce"},
      {PlaySounds::Play_Siljci, "SpikesHit"},
      {PlaySounds::Play_LooseShield, "LooseShield"},
      {PlaySounds::Play_MajmunUtepan, "MonkeyKilled"},
      {PlaySounds::Play_BackgroundMusic_Gameplay, "BackgroundMusic_Gameplay"},
      {PlaySounds::Play_BackgroundMusic_Menu, "BackgroundMusic_Menu"},
  };
  for (auto [play, child] : plays) {
    play();
    // Comparing the whole list catches a silent operation, a wrong child and an extra sound alike.
    // Draining it here also leaves the record empty for the next entry.
    EXPECT_EQ(TakePlays(), std::vector<std::string>{child});
  }

  // Depends on the loop above having started these sources; none is started again here.
  const std::vector<std::pair<void (*)(), SoundSource*>> stops{
      {PlaySounds::Stop_Run, &PlaySounds::Run},
      {PlaySounds::Stop_Level_Failed_Popup, &PlaySounds::Level_Failed_Popup},
      {PlaySounds::Stop_Glide, &PlaySounds::Glide_NEW},
      {PlaySounds::Stop_BackgroundMusic_Gameplay, &PlaySounds::BackgroundMusic_Gameplay},
      {PlaySounds::Stop_BackgroundMusic_Menu, &PlaySounds::BackgroundMusic_Menu},
  };
  for (auto [stop, source] : stops) {
    SCOPED_TRACE((*source)->gameObject()->name());
    // Also holds for the failure popup, which does not loop, because no frame has been stepped
    // since it was started.
    EXPECT_TRUE((*source)->isPlaying());
    stop();
    EXPECT_FALSE((*source)->isPlaying());
  }
}

TEST_F(SoundBankTest, PlayRestartsAPlayingSoundFromTheStart) {
  Launch();
  PlaySounds::Play_BackgroundMusic_Menu();
  h_.RunFor(1.0);
  // The lower bound is loose: after one second of running, the position only has to have clearly
  // moved from the start.
  EXPECT_GT(PlaySounds::BackgroundMusic_Menu->time(), 0.5);
  PlaySounds::Play_BackgroundMusic_Menu();
  // Exactly 0, since no frame runs between the second start and this read.
  EXPECT_EQ(PlaySounds::BackgroundMusic_Menu->time(), 0);
}

TEST_F(SoundBankTest, SmashBaboonAlternatesStartingWithTheBaboon) {
  Launch();
  // The counter goes 1, 2, 3, 4, so the odd first and third calls give the baboon. It starts from
  // 0 because Launch registers the bank.
  for (int i = 0; i < 4; ++i) PlaySounds::Play_SmashBaboon();
  EXPECT_EQ(TakePlays(), (std::vector<std::string>{"SmashBaboon", "SmashGorilla", "SmashBaboon",
                                                   "SmashGorilla"}));
  EXPECT_EQ(PlaySounds::zvukZaBabuna, 4);
}

TEST_F(SoundBankTest, RandomChoicesStayInTheirRanges) {
  Launch();
  // A fixed seed gives the same draws on each run, so the tolerances below cannot fail by chance
  // from one run to the next.
  engine::Random::InitState(7);

  std::map<std::string, int> jumps, landings, voices;
  int silentVoices = 0;
  // A multiple of 55, so the expected voice count is whole: 5500 * 8 / 55 = 800.
  const int n = 5500;
  for (int i = 0; i < n; ++i) {
    PlaySounds::Play_Jump();
    PlaySounds::Play_Landing();
    auto jumpAndLanding = TakePlays();
    // Exactly two plays, jump first and landing second, which is what makes the indexes below
    // correct.
    ASSERT_EQ(jumpAndLanding.size(), 2u);
    ++jumps[jumpAndLanding[0]];
    ++landings[jumpAndLanding[1]];

    PlaySounds::Play_VoiceJump();
    auto voice = TakePlays();
    ASSERT_LE(voice.size(), 1u);
    if (voice.empty())
      ++silentVoices;
    else
      ++voices[voice[0]];
  }
  EXPECT_EQ(jumps.size(), 3u);
  EXPECT_TRUE(jumps.count("Jump1") && jumps.count("Jump2") && jumps.count("Jump3"));
  EXPECT_TRUE(landings.count("Landing1") && landings.count("Landing2") &&
              landings.count("Landing3"));
  EXPECT_EQ(landings.size(), 3u);
  // Each jump is expected 1833 times, give or take 275.
  for (auto& [name, count] : jumps) EXPECT_NEAR(count, n / 3, n / 20) << name;

  // 8 draws in 55 speak, each voice equally often: about 800 voices, 100 each.
  ASSERT_EQ(voices.size(), 8u);
  int spoken = n - silentVoices;
  // Allows 710 to 890 spoken voices.
  EXPECT_NEAR(spoken, n * 8 / 55, 90);
  // Indexing the map adds a missing name with count 0, which falls outside the accepted 60 to 140
  // and fails.
  for (int v = 1; v <= 8; ++v) EXPECT_NEAR(voices["VoiceJump" + std::to_string(v)], 100, 40);

  std::vector<float> pitches;
  for (int i = 0; i < 200; ++i) {
    PlaySounds::Play_Run();
    // Play_Run leaves the drawn pitch on the source, so it can be read back after the call.
    pitches.push_back(PlaySounds::Run->pitch);
  }
  auto [lo, hi] = std::minmax_element(pitches.begin(), pitches.end());
  EXPECT_GE(*lo, 0.9f);
  EXPECT_LE(*hi, 1.8f);
  // About one draw in nine falls below 1.0, so 200 draws that all miss it would point to a pitch
  // that is not spread.
  EXPECT_LT(*lo, 1.0f);  // spread over the range, a new pitch each time
  EXPECT_GT(*hi, 1.7f);
}

TEST_F(SoundBankTest, MissingChildOrClipMakesItsOperationsSilent) {
  // Registers a variant of the bank with two different gaps: one child is gone, and one child
  // remains but has no clip. Both are made before the instance wakes, so Awake binds against the
  // damaged tree.
  engine::Templates::Register("Test/PartialBank", [] {
    engine::GameObject* bank = BuildSoundBank();
    if (engine::Transform* killed = bank->transform()->Find("MonkeyKilled"))
      engine::DestroyImmediate(killed->gameObject());
    if (engine::Transform* jump = bank->transform()->Find("Jump1"))
      jump->gameObject()->GetComponent<engine::AudioSource>()->clip = nullptr;
    return bank;
  });
  h_.RegisterScene("Start", 0,
                   [](engine::Scene&) { engine::Templates::Instantiate("Test/PartialBank"); });
  h_.Launch();

  // The missing child leaves its own reference empty without disturbing the others.
  EXPECT_FALSE(PlaySounds::MajmunUtepan);
  EXPECT_TRUE(PlaySounds::Siljci);
  PlaySounds::Play_MajmunUtepan();
  EXPECT_TRUE(TakePlays().empty());
  for (int i = 0; i < 30; ++i) PlaySounds::Play_Jump();  // Jump1 has no clip
  std::vector<std::string> jumps = TakePlays();
  // About ten of the 30 draws should pick Jump1 and stay silent, so fewer than 30 plays are
  // recorded.
  EXPECT_LT(jumps.size(), 30u);
  EXPECT_EQ(std::count(jumps.begin(), jumps.end(), "Jump1"), 0);
  EXPECT_FALSE(h_.LogContains("[", engine::LogLevel::Error));
}

}  // namespace
}  // namespace game::frame
