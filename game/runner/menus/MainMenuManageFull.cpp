/*
 * Handles the fuller main menu, where a mouse release alone triggers a button. Update sends the
 * name under the pointer to Act, which picks the action from that name. The music and sound
 * switches share their state with the other menu through PlaySounds and the stored settings. The
 * language panel is opened and closed by one animation played forwards or backwards, while
 * LanguagesAktivan keeps track of which comes next; choosing a flag stores its number, and Start
 * shows it again on the next visit.
 */
#include "game/runner/menus/MainMenuManageFull.h"

#include <charconv>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/EngineFind.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/frame/routing/BackButton.h"
#include "game/frame/sound/PlaySounds.h"
#include "game/runner/menus/MenuCommon.h"
#include "game/runner/menus/PointerPick.h"
#include "game/shop/ShopManager.h"

namespace game::runner::menus {

using engine::GameObject;
using engine::Log;
using frame::PlaySounds;
using shop::ShopManager;

namespace {

constexpr float kCornerDepth = -0.05f;

const char* TrueFalse(bool on) { return on ? "True" : "False"; }

}  // namespace

// Flags count from 1 and the table from 0, so flag 1 reads entry 0. Numbers outside 1 to kFlags
// give an empty label, which Start uses as its test for a usable choice.
std::string_view MainMenuManageFull::LabelOf(int flag) {
  return flag >= 1 && flag <= kFlags ? JezikTekst[flag - 1] : std::string_view();
}

// Returns 0 for anything that is not exactly "Flag" and a number in range, which lets Act use the
// result as a condition. "Flag1" gives 1, while "Flag01" fails on the leading zero and
// "Flag1Referenca" because parsing stops before the end.
int MainMenuManageFull::FlagNumber(std::string_view name) {
  if (!name.starts_with("Flag")) return 0;
  const std::string_view digits = name.substr(4);
  int n = 0;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
  if (error != std::errc() || end != digits.data() + digits.size() || digits.starts_with('0')) return 0;
  return n >= 1 && n <= kFlags ? n : 0;
}

void MainMenuManageFull::DeclareMethods(engine::MethodTable& t) {
  // ToggleLanguages starts this routine by name, so it has to be in the table.
  t.Add("PrikaziZastave", &MainMenuManageFull::PrikaziZastave);
}

void MainMenuManageFull::Awake() {
  LanguagesAktivan = false;
  PlaceAtCorner(GameObject::Find("HolderGornjiDesniUgaoDugmici"), {1, 1}, kCornerDepth);
  PlaceAtCorner(GameObject::Find("HolderGornjiLeviUgaoDugmici"), {0, 1}, kCornerDepth);
  PlaceAtCorner(GameObject::Find("HolderDonjiDesniUgaoDugmici"), {1, 0}, kCornerDepth);
  PlaceAtCorner(GameObject::Find("HolderDonjiLeviUgaoDugmici"), {0, 0}, kCornerDepth);
  LeaderBoard = GameObject::Find("HolderLeaderboardMove");
  dugmeMuzika = GameObject::Find("ButtonMusic");
  dugmeSound = GameObject::Find("ButtonSound");
  dugmeMuzikaSprite = SpriteOf(dugmeMuzika.Get());
  dugmeSoundSprite = SpriteOf(dugmeSound.Get());
  dugmeMuzikaOffSprite = SpriteOf(GameObject::Find("ButtonMusicOff"));
  dugmeSoundOffSprite = SpriteOf(GameObject::Find("ButtonSoundOff"));
  Languages = GameObject::Find("HolderLanguageFlagsMove");
  // Puts the language holder into its resting pose before the panel is first opened.
  if (GameObject* flags = Languages.Get())
    if (auto* animation = flags->GetComponent<engine::Animation>())
      animation->Play("MainLanguageFlagsPosition");
  Zastave = GameObject::Find("Zastave");
  // Found first and hidden afterwards; the Ref kept here is what later calls use to show the flags
  // again.
  SetShown(Zastave.Get(), false);
  TrenutnaZastava = GameObject::Find("TrenutniJezik");
  if (GameObject* label = GameObject::Find("Text2letters")) TextJezik = label->GetComponent<engine::TextMesh>();
}

void MainMenuManageFull::Start() {
  if (GameObject* monkey = GameObject::Find("VaziduZivivaz"))
    if (auto* animator = monkey->GetComponent<engine::Animator>()) animator->Play("Idle Main Screen");
  StartMenuMusic();
  SetSprite(dugmeMuzika.Get(), PlaySounds::musicOn ? dugmeMuzikaSprite : dugmeMuzikaOffSprite);
  SetSprite(dugmeSound.Get(), PlaySounds::soundOn ? dugmeSoundSprite : dugmeSoundOffSprite);
  // A stored number without a label, such as 0, leaves the scene's own flag and text in place.
  // Otherwise the picture is taken from the matching "Referenca" object rather than from the
  // button in the panel.
  BrojZastave = engine::PlayerPrefs::GetInt("LanguageFlag");
  Log::Info("BrojZastave" + std::to_string(BrojZastave));
  if (!LabelOf(BrojZastave).empty())
    ShowFlag(BrojZastave, GameObject::Find("Flag" + std::to_string(BrojZastave) + "Referenca"));
}

void MainMenuManageFull::Update() {
  // Back goes home as from the other menus; an open card shop takes it first.
  if (engine::Input::GetKeyUp(engine::KeyCode::Escape) && !shop::ShopManager::otvorenShop)
    if (auto* back = engine::FindObjectOfType<frame::BackButton>()) back->DoBack();
  // No press is remembered, so a drag that ends on a button counts as a click on it.
  if (engine::Input::GetMouseButtonUp(0)) Act(PointerPick::Name());
}

// Names are compared in turn and the first match wins. Flags are tested through FlagNumber, so a
// single branch serves them all, and a name that matches nothing is ignored.
void MainMenuManageFull::Act(const std::string& name) {
  if (name.empty() || name == "FaceButton") return;
  if (name == "ButtonMusic") return ToggleMusic();
  if (name == "ButtonSound") return ToggleSound();
  if (name == "ButtonLanguage") return ToggleLanguages();
  if (const int flag = FlagNumber(name)) return ChooseFlag(flag, name);
  if (name == "MainButtonLeaderboard") return Click("Leaderboard Button");
  if (name == "MainButtonResetProgress") return Click("ResetProgress Button");
  if (name == "MainButtonResetTutorial") return Click("ResetTutorial Button");
  if (name == "ButtonNews") return Click("ButtonNews Button");
  if (name == "MainLeaderboardArrow") {
    Click("LeaderboardArrow Button");
    if (GameObject* board = LeaderBoard.Get())
      if (auto* animation = board->GetComponent<engine::Animation>())
        animation->Play(LeaderBoardAktivan ? "MainLeaderboardGo" : "MainLeaderboardShow");
    LeaderBoardAktivan = !LeaderBoardAktivan;
  } else if (name == "ButtonFreeCoins") {
    Click("ButtonFreeCoins Button");
    StartRoutine(ShopManager::OpenFreeCoinsCard());
  } else if (name == "ButtonShop") {
    Click("ButtonShop Button");
    StartRoutine(ShopManager::OpenShopCard());
  } else if (name == "MainPlayButton") {
    Log::Info("Play Button");
    if (StoredSoundOn()) PlaySounds::Play_Button_Play();
    StartRoutine(PlayAfterAFrame());
  } else if (name == "MainLanguageSlideLevo") {
    Log::Info("SlideLevo Button");
    SlideStrip(name, -0.5f);
  } else if (name == "MainLanguageSlideDesno") {
    Log::Info("SlideDesno Button");
    SlideStrip(name, 0.5f);
  }
}

// The flag is flipped first and the rest follows its new value: sprite, playback, the muzikaOff
// mirror and the stored setting, which the log then reads back.
void MainMenuManageFull::ToggleMusic() {
  Log::Info("Music Button");
  PlaySounds::musicOn = !PlaySounds::musicOn;
  if (PlaySounds::musicOn) {
    SetSprite(dugmeMuzika.Get(), dugmeMuzikaSprite);
    if (StoredSoundOn()) PlaySounds::Play_Button_MusicOn();
    PlaySounds::Play_BackgroundMusic_Menu();
  } else {
    SetSprite(dugmeMuzika.Get(), dugmeMuzikaOffSprite);
    PlaySounds::Stop_BackgroundMusic_Menu();
  }
  muzikaOff = !PlaySounds::musicOn;
  StoreSwitch("musicOn", PlaySounds::musicOn);
  Log::Info("Music Promena :" + std::to_string(engine::PlayerPrefs::GetInt("musicOn")));
  Log::Info(std::string("MusicON: ") + TrueFalse(PlaySounds::musicOn));
}

void MainMenuManageFull::ToggleSound() {
  Log::Info("Sound Button");
  PlaySounds::soundOn = !PlaySounds::soundOn;
  SetSprite(dugmeSound.Get(), PlaySounds::soundOn ? dugmeSoundSprite : dugmeSoundOffSprite);
  // Follows the flip, so only turning sound on is audible.
  if (PlaySounds::soundOn) PlaySounds::Play_Button_SoundOn();
  soundOff = !PlaySounds::soundOn;
  StoreSwitch("soundOn", PlaySounds::soundOn);
  Log::Info("Sound Promena :" + std::to_string(engine::PlayerPrefs::GetInt("soundOn")));
  Log::Info(std::string("SoundON: ") + TrueFalse(PlaySounds::soundOn));
}

void MainMenuManageFull::ToggleLanguages() {
  Click("ButtonLanguage Button");
  if (LanguagesAktivan) {
    // On closing, the flags vanish before the panel folds up. On opening, the panel starts to
    // unfold at once and the flags appear half a second later.
    SetShown(Zastave.Get(), false);
    PlayFlagsShow(false);
  } else {
    PlayFlagsShow(true);
    StartRoutine("PrikaziZastave");
  }
  LanguagesAktivan = !LanguagesAktivan;
}

void MainMenuManageFull::ChooseFlag(int flag, const std::string& name) {
  Log::Info(name);
  ShowFlag(flag, GameObject::Find(name));
  // Closes the panel just as the language button would, and clears the state directly so that the
  // next press on that button opens it again.
  SetShown(Zastave.Get(), false);
  LanguagesAktivan = false;
  PlayFlagsShow(false);
  engine::PlayerPrefs::SetInt("LanguageFlag", flag);
  // Saved at once, so the choice is kept even if the game ends without a regular shutdown.
  engine::PlayerPrefs::Save();
}

// A null source leaves the current picture alone but still updates the number and the label.
void MainMenuManageFull::ShowFlag(int flag, GameObject* source) {
  BrojZastave = flag;
  if (source) SetSprite(TrenutnaZastava.Get(), SpriteOf(source));
  if (engine::TextMesh* label = TextJezik.Get()) label->text = std::string(LabelOf(flag));
}

// Does nothing when the holder, its animation or the clip's state is absent; the callers change
// LanguagesAktivan regardless.
void MainMenuManageFull::PlayFlagsShow(bool forwards) {
  GameObject* flags = Languages.Get();
  auto* animation = flags ? flags->GetComponent<engine::Animation>() : nullptr;
  engine::AnimationState* state = animation ? animation->GetState("MainLanguageFlagsShow") : nullptr;
  if (!state) return;
  state->speed = forwards ? 1.0f : -1.5f;
  // Backward play has to begin at the end of the clip, since starting at 0 with a negative speed
  // would leave nothing to play. At speed -1.5 a clip of 0.6 s closes in 0.4 s.
  state->time = forwards ? 0 : state->length();
  animation->Play("MainLanguageFlagsShow");
}

// Moves the flags by one step per click, within a limit measured from the arrow that was clicked.
void MainMenuManageFull::SlideStrip(const std::string& arrowName, float step) {
  GameObject* strip = Zastave.Get();
  GameObject* arrow = GameObject::Find(arrowName);
  if (!strip || !arrow) return;
  engine::Vector3 p = strip->transform()->position();
  const float arrowX = arrow->transform()->position().x;
  // The check uses the position before the step, so the strip may pass the limit by less than one
  // step. With the left arrow at x = 4 the limit is -5: a strip at -4.8 still moves to -5.3, and
  // the next click is refused.
  const bool room = step < 0 ? p.x > arrowX - 9 : p.x < arrowX - 3.5f;
  if (!room) return;
  p.x += step;
  strip->transform()->SetPosition(p);
}

engine::Routine MainMenuManageFull::PrikaziZastave() {
  // Gives the unfolding panel half a second before the flags become visible on it.
  co_await engine::WaitForSeconds{0.5};
  SetShown(Zastave.Get(), true);
}

engine::Routine MainMenuManageFull::PlayAfterAFrame() {
  // Lets the current frame finish before the scene is replaced.
  co_await engine::NextFrame{};
  engine::SceneManager::LoadScene("All Maps");
}

// The name is logged even when sound is off.
void MainMenuManageFull::Click(const char* what) {
  Log::Info(what);
  if (PlaySounds::soundOn) PlaySounds::Play_Button_SoundOn();
}

}  // namespace game::runner::menus
