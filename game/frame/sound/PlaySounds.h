#pragma once
// The game-wide sound bank: one object kept across scenes whose named
// children each hold one audio source, played through static operations.
//
//   if (PlaySounds::soundOn) PlaySounds::Play_Jump();
//   if (PlaySounds::musicOn) PlaySounds::Play_BackgroundMusic_Menu();
//   PlaySounds::soundOn = false;  engine::PlayerPrefs::SetInt("soundOn", 0);  // settings screen
//
// Operations never test the switches; callers do. A source whose child was
// missing, or that has no clip, makes its operations do nothing.
#include <array>
#include <string_view>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

namespace game::frame {

using SoundSource = engine::Ref<engine::AudioSource>;

class PlaySounds : public engine::Behaviour<PlaySounds> {
 public:
  // Switches: effects and music, stored as "soundOn" / "musicOn" (1 on, 0 off).
  inline static bool soundOn = true;
  inline static bool musicOn = true;
  // Baboon stomps so far; odd and even pick the two stomp sounds.
  inline static int zvukZaBabuna = 0;

  // Reads the switches from the store; on first start writes both as on.
  static void LoadSwitches();
  // Writes both switches from their current values and saves the store.
  static void SaveSwitches();

  static void Play_Button_MusicOn();
  static void Play_Button_SoundOn();
  static void Play_Button_Play();
  static void Play_Button_GoBack();
  static void Play_Button_OpenWorld();
  static void Play_Button_OpenLevel();
  static void Play_Button_LockedLevel_Click();
  // The click of a button, when the sound switch is on: every UI button's
  // (through engine::ui::Button::Clicked) and the world buttons' components.
  static void Play_Click();
  static void Play_Button_Pause();
  static void Play_Button_NextLevel();
  static void Play_Button_RestartLevel();
  static void Play_Run();  // at a random pitch in [0.9, 1.8]
  static void Stop_Run();
  static void Play_Jump();       // one of three at random
  static void Play_VoiceJump();  // a voice on 8 draws in 55
  static void Play_Landing();    // one of three at random
  static void Play_Landing_Strong();
  static void Play_SmashBaboon();  // alternates baboon and gorilla
  static void Play_SmashGorilla();
  static void Play_Level_Failed_Popup();
  static void Stop_Level_Failed_Popup();
  static void Play_Level_Completed_Popup();
  static void Play_CollectCoin();
  static void Play_CollectCoin_2nd();
  static void Play_CollectCoin_3rd();
  static void Play_GetStar();
  static void Play_GetStar2();
  static void Play_GetStar3();
  static void Play_CoinsSpent();
  static void Play_NoMoreCoins();
  static void Play_BiljkaUgriz();
  static void Play_CollectBanana();
  static void Play_CollectDiamond();
  static void Play_CollectPowerUp();
  static void Play_Glide();
  static void Stop_Glide();
  static void Play_OtkljucavanjeNivoa();
  static void Play_Otvaranje_Kovcega();
  static void Play_Bure_Eksplozija();
  static void Play_TNTBure_Eksplozija();
  static void Play_MushroomBounce();
  static void Play_Siljci();
  static void Play_LooseShield();
  static void Play_MajmunUtepan();
  static void Play_BackgroundMusic_Gameplay();
  static void Stop_BackgroundMusic_Gameplay();
  static void Play_BackgroundMusic_Menu();
  static void Stop_BackgroundMusic_Menu();

  // The sources, found by child name when the bank wakes.
  inline static SoundSource Button_MusicOn, Button_SoundOn, Button_Play, Button_GoBack,
      Button_OpenWorld, Button_OpenLevel, Button_LockedLevel_Click, Button_Pause, Button_NextLevel,
      Button_RestartLevel;
  inline static SoundSource Run, Jump1, Jump2, Jump3;
  inline static SoundSource VoiceJump1, VoiceJump2, VoiceJump3, VoiceJump4, VoiceJump5, VoiceJump6,
      VoiceJump7, VoiceJump8;
  inline static SoundSource Landing1, Landing2, Landing3, Landing_Strong;
  inline static SoundSource SmashBaboon, Level_Failed_Popup, Level_Completed_Popup;
  inline static SoundSource CollectCoin, CollectCoin_2nd, CollectCoin_3rd;
  inline static SoundSource GetStar, GetStar2, GetStar3;
  inline static SoundSource BackgroundMusic_Gameplay, BackgroundMusic_Menu;
  inline static SoundSource CoinsSpent, NoMoreCoins;
  inline static SoundSource Biljka_Ugriz_NEW, Collect_Banana_NEW, Collect_Diamond_NEW,
      Collect_PowerUp_NEW, Glide_NEW, OtkljucavanjeNivoa_NEW, SmashGorilla_NEW,
      Otvaranje_Kovcega_NEW, Bure_Eksplozija_NEW;
  inline static SoundSource MushroomBounce, Siljci, TNTBure_Eksplozija, LooseShield, MajmunUtepan;

  struct Slot {
    std::string_view childName;
    SoundSource* field;
  };
  // Every source with the child name it is found under, in table order.
  static const std::array<Slot, 53>& Slots();

  // Set-up: kept across scenes, sources found, switches loaded.
  void Awake() override;
};

}  // namespace game::frame
