/*
 * Binds a fixed table of named child objects to static audio source references, then plays or
 * stops them through static methods. Awake fills the references by child name, loads the two
 * switches and subscribes to button clicks, in that order. Apart from the run sound, which sets
 * its pitch first, every operation ends in one of two small helpers that tolerate an empty source
 * or clip. The switches live in static fields and move to and from PlayerPrefs only through
 * LoadSwitches and SaveSwitches.
 */
#include "game/frame/sound/PlaySounds.h"

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "game/frame/store/PlayerPrefsKeys.h"

namespace game::frame {
namespace {

// Starts the clip from the beginning; an empty source or one without a clip is silent.
void PlayFrom(const SoundSource& source) {
  engine::AudioSource* s = source.Get();
  if (s && s->clip) s->Play();
}

// The pointer is tested before the clip because the clip is read through it.
void StopSource(const SoundSource& source) {
  engine::AudioSource* s = source.Get();
  if (s && s->clip) s->Stop();
}

}  // namespace

// Pairs each child name with the field it fills. Several pairs differ in wording, such as
// "PiranhaPlantBite" with Biljka_Ugriz_NEW, so keep both halves together when renaming.
// BuildSoundBank uses the same names for its children and their clip paths. The size 53 is part of
// the type here and in the header: an extra entry does not compile, while a missing one leaves a
// slot with a null field that Awake would write through.
const std::array<PlaySounds::Slot, 53>& PlaySounds::Slots() {
  // Built on the first call and shared afterwards. The stored addresses stay valid because the
  // fields are static members, and the names point at string literals.
  static const std::array<Slot, 53> slots{{
      {"Button_MusicOn", &Button_MusicOn},
      {"Button_SoundOn", &Button_SoundOn},
      {"Button_Play", &Button_Play},
      {"Button_GoBack", &Button_GoBack},
      {"Button_OpenWorld", &Button_OpenWorld},
      {"Button_OpenLevel", &Button_OpenLevel},
      {"Button_LockedLevel_Click", &Button_LockedLevel_Click},
      {"Button_Pause", &Button_Pause},
      {"Button_NextLevel", &Button_NextLevel},
      {"Button_RestartLevel", &Button_RestartLevel},
      {"Run", &Run},
      {"Jump1", &Jump1},
      {"Jump2", &Jump2},
      {"Jump3", &Jump3},
      {"VoiceJump1", &VoiceJump1},
      {"VoiceJump2", &VoiceJump2},
      {"VoiceJump3", &VoiceJump3},
      {"VoiceJump4", &VoiceJump4},
      {"VoiceJump5", &VoiceJump5},
      {"VoiceJump6", &VoiceJump6},
      {"VoiceJump7", &VoiceJump7},
      {"VoiceJump8", &VoiceJump8},
      {"Landing1", &Landing1},
      {"Landing2", &Landing2},
      {"Landing3", &Landing3},
      {"Landing_Strong", &Landing_Strong},
      {"SmashBaboon", &SmashBaboon},
      {"Level_Failed_Popup", &Level_Failed_Popup},
      {"Level_Completed_Popup", &Level_Completed_Popup},
      {"CollectCoin", &CollectCoin},
      {"CollectCoin_2nd", &CollectCoin_2nd},
      {"CollectCoin_3rd", &CollectCoin_3rd},
      {"GetStar", &GetStar},
      {"GetStar2", &GetStar2},
      {"GetStar3", &GetStar3},
      {"BackgroundMusic_Gameplay", &BackgroundMusic_Gameplay},
      {"BackgroundMusic_Menu", &BackgroundMusic_Menu},
      {"CoinsSpent", &CoinsSpent},
      {"NoMoreCoins", &NoMoreCoins},
      {"PiranhaPlantBite", &Biljka_Ugriz_NEW},
      {"Collect_Banana", &Collect_Banana_NEW},
      {"Collect_Diamond", &Collect_Diamond_NEW},
      {"Collect_PowerUp", &Collect_PowerUp_NEW},
      {"Glide", &Glide_NEW},
      {"LevelUnlock", &OtkljucavanjeNivoa_NEW},
      {"SmashGorilla", &SmashGorilla_NEW},
      {"UnlockChest", &Otvaranje_Kovcega_NEW},
      {"BarrelExplode", &Bure_Eksplozija_NEW},
      {"MushroomBounce", &MushroomBounce},
      {"SpikesHit", &Siljci},
      {"TNTBarrelExplode", &TNTBure_Eksplozija},
      {"LooseShield", &LooseShield},
      {"MonkeyKilled", &MajmunUtepan},
  }};
  return slots;
}

void PlaySounds::Awake() {
  // The static references point into this object's children, so it has to outlive the scene that
  // created it.
  engine::DontDestroyOnLoad(gameObject());
  // Each field is cleared before its search, so a child missing from this bank leaves an empty
  // reference instead of one bound by an earlier bank.
  for (const Slot& slot : Slots()) {
    *slot.field = nullptr;
    for (engine::Transform* child : transform()->children()) {
      // Only direct children are compared, and one that is no longer alive is skipped. The first
      // match ends the search, so a later child with the same name is ignored.
      if (child->gameObject()->IsAlive() && child->gameObject()->name() == slot.childName) {
        *slot.field = child->gameObject()->GetComponent<engine::AudioSource>();
        break;
      }
    }
  }
  LoadSwitches();
  // The one place every button's click sounds.
  engine::ui::Button::Clicked().Add(this, [](engine::ui::Button& button) {
    // The button decides whether it clicks at all; Play_Click then tests the sound switch at the
    // moment of the click.
    if (button.clickSound) Play_Click();
  });
}

void PlaySounds::LoadSwitches() {
  // The sound key alone tells a first start from a later one. This relies on both keys being
  // written together, as both writers in this class do.
  if (engine::PlayerPrefs::HasKey(PlayerPrefsKeys::SOUND_ON)) {
    // Only a stored 1 means on; a 0 or a 2 loads as off.
    soundOn = engine::PlayerPrefs::GetInt(PlayerPrefsKeys::SOUND_ON) == 1;
    musicOn = engine::PlayerPrefs::GetInt(PlayerPrefsKeys::MUSIC_ON) == 1;
    return;
  }
  // The fields are set as well as the store, because static values may still be false from earlier
  // use.
  soundOn = true;
  musicOn = true;
  engine::PlayerPrefs::SetInt(PlayerPrefsKeys::SOUND_ON, 1);
  engine::PlayerPrefs::SetInt(PlayerPrefsKeys::MUSIC_ON, 1);
  engine::PlayerPrefs::Save();
}

// Copies whatever the fields hold now. Called before LoadSwitches, it would overwrite the stored
// choice with the fields' initial values.
void PlaySounds::SaveSwitches() {
  engine::PlayerPrefs::SetInt(PlayerPrefsKeys::SOUND_ON, soundOn ? 1 : 0);
  engine::PlayerPrefs::SetInt(PlayerPrefsKeys::MUSIC_ON, musicOn ? 1 : 0);
  engine::PlayerPrefs::Save();
}

void PlaySounds::Play_Button_MusicOn() { PlayFrom(Button_MusicOn); }
void PlaySounds::Play_Button_SoundOn() { PlayFrom(Button_SoundOn); }
void PlaySounds::Play_Button_Play() { PlayFrom(Button_Play); }
void PlaySounds::Play_Button_GoBack() { PlayFrom(Button_GoBack); }
void PlaySounds::Play_Button_OpenWorld() { PlayFrom(Button_OpenWorld); }
void PlaySounds::Play_Button_OpenLevel() { PlayFrom(Button_OpenLevel); }
// Borrows the open-level source and tests the switch itself, so its callers need not.
void PlaySounds::Play_Click() {
  if (soundOn) Play_Button_OpenLevel();
}
void PlaySounds::Play_Button_LockedLevel_Click() { PlayFrom(Button_LockedLevel_Click); }
void PlaySounds::Play_Button_Pause() { PlayFrom(Button_Pause); }
void PlaySounds::Play_Button_NextLevel() { PlayFrom(Button_NextLevel); }
void PlaySounds::Play_Button_RestartLevel() { PlayFrom(Button_RestartLevel); }

// Repeats PlayFrom's guard because the pitch has to be set between the test and the start.
void PlaySounds::Play_Run() {
  engine::AudioSource* s = Run.Get();
  if (!s || !s->clip) return;
  s->pitch = engine::Random::Range(0.9f, 1.8f);
  s->Play();
}
// BuildSoundBank makes this source loop, so a started run keeps sounding until this is called.
void PlaySounds::Stop_Run() { StopSource(Run); }

void PlaySounds::Play_Jump() {
  const SoundSource* jumps[] = {&Jump1, &Jump2, &Jump3};
  // The integer range leaves out its upper bound, so the index is 0, 1 or 2. If the chosen source
  // has no clip the jump is silent; there is no second draw.
  PlayFrom(*jumps[engine::Random::Range(0, 3)]);
}

void PlaySounds::Play_VoiceJump() {
  const SoundSource* voices[] = {&VoiceJump1, &VoiceJump2, &VoiceJump3, &VoiceJump4,
                                 &VoiceJump5, &VoiceJump6, &VoiceJump7, &VoiceJump8};
  int draw = engine::Random::Range(1, 56);  // 1..55; only 1..8 speak
  // A draw of 1 picks voices[0] and 8 picks voices[7]; 9 to 55 stay silent, which is 47 calls in
  // 55.
  if (draw <= 8) PlayFrom(*voices[draw - 1]);
}

void PlaySounds::Play_Landing() {
  const SoundSource* landings[] = {&Landing1, &Landing2, &Landing3};
  PlayFrom(*landings[engine::Random::Range(0, 3)]);
}
void PlaySounds::Play_Landing_Strong() { PlayFrom(Landing_Strong); }

void PlaySounds::Play_SmashBaboon() {
  // Counted before the choice: the first call makes it 1, odd, so the baboon sounds; the second
  // makes it 2 and the gorilla sounds. It advances even when the source is silent.
  ++zvukZaBabuna;
  PlayFrom(zvukZaBabuna % 2 != 0 ? SmashBaboon : SmashGorilla_NEW);
}
// Leaves the counter alone, so it does not shift the alternation in Play_SmashBaboon.
void PlaySounds::Play_SmashGorilla() { PlayFrom(SmashGorilla_NEW); }

void PlaySounds::Play_Level_Failed_Popup() { PlayFrom(Level_Failed_Popup); }
void PlaySounds::Stop_Level_Failed_Popup() { StopSource(Level_Failed_Popup); }
void PlaySounds::Play_Level_Completed_Popup() { PlayFrom(Level_Completed_Popup); }
void PlaySounds::Play_CollectCoin() { PlayFrom(CollectCoin); }
void PlaySounds::Play_CollectCoin_2nd() { PlayFrom(CollectCoin_2nd); }
void PlaySounds::Play_CollectCoin_3rd() { PlayFrom(CollectCoin_3rd); }
void PlaySounds::Play_GetStar() { PlayFrom(GetStar); }
void PlaySounds::Play_GetStar2() { PlayFrom(GetStar2); }
void PlaySounds::Play_GetStar3() { PlayFrom(GetStar3); }
void PlaySounds::Play_CoinsSpent() { PlayFrom(CoinsSpent); }
void PlaySounds::Play_NoMoreCoins() { PlayFrom(NoMoreCoins); }
void PlaySounds::Play_BiljkaUgriz() { PlayFrom(Biljka_Ugriz_NEW); }
void PlaySounds::Play_CollectBanana() { PlayFrom(Collect_Banana_NEW); }
void PlaySounds::Play_CollectDiamond() { PlayFrom(Collect_Diamond_NEW); }
void PlaySounds::Play_CollectPowerUp() { PlayFrom(Collect_PowerUp_NEW); }
void PlaySounds::Play_Glide() { PlayFrom(Glide_NEW); }
// Needed to end Play_Glide, whose source is also built as a loop.
void PlaySounds::Stop_Glide() { StopSource(Glide_NEW); }
void PlaySounds::Play_OtkljucavanjeNivoa() { PlayFrom(OtkljucavanjeNivoa_NEW); }
void PlaySounds::Play_Otvaranje_Kovcega() { PlayFrom(Otvaranje_Kovcega_NEW); }
void PlaySounds::Play_Bure_Eksplozija() { PlayFrom(Bure_Eksplozija_NEW); }
void PlaySounds::Play_TNTBure_Eksplozija() { PlayFrom(TNTBure_Eksplozija); }
void PlaySounds::Play_MushroomBounce() { PlayFrom(MushroomBounce); }
void PlaySounds::Play_Siljci() { PlayFrom(Siljci); }
void PlaySounds::Play_LooseShield() { PlayFrom(LooseShield); }
void PlaySounds::Play_MajmunUtepan() { PlayFrom(MajmunUtepan); }
// Does not stop the menu music; a caller that switches tracks has to stop the other one itself.
void PlaySounds::Play_BackgroundMusic_Gameplay() { PlayFrom(BackgroundMusic_Gameplay); }
void PlaySounds::Stop_BackgroundMusic_Gameplay() { StopSource(BackgroundMusic_Gameplay); }
void PlaySounds::Play_BackgroundMusic_Menu() { PlayFrom(BackgroundMusic_Menu); }
void PlaySounds::Stop_BackgroundMusic_Menu() { StopSource(BackgroundMusic_Menu); }

}  // namespace game::frame
