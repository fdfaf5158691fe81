// The run manager's level-end buttons: the lose and win exits with the level
// each names to load next, the tutorial flags, the rate prompt with its star
// rating, and the share, invite and video buttons behind a connectivity check.
#include <charconv>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/device/Application.h"
#include "engine/render/Renderer.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/frame/sound/PlaySounds.h"
#include "game/frame/store/PlayerPrefsKeys.h"
#include "game/frame/store/StagesParser.h"
#include "game/frame/update/CheckInternetConnection.h"
#include "game/runner/run/Manage.h"

namespace game::runner::run {

using engine::GameObject;
using engine::PlayerPrefs;
using frame::CheckInternetConnection;
using frame::PlayerPrefsKeys;
using frame::PlaySounds;
using frame::StagesParser;

namespace {

// Both are zero-based: set 5 with stage 19 is entry 5 * 20 + 19 = 119 of the level list, so level
// 120.
constexpr int kLastWorld = 5, kLastStage = 19;
// Build indices that go into nivoZaUcitavanje. The island scenes have no constant here: they are
// worked out as currSetIndex + 4, so set 0 names scene 4.
constexpr int kEndScene = 18, kWorldMapScene = 3, kHubScene = 1;
constexpr const char* kVideoHolder = "WATCH VIDEO HOLDER";

// Passed as a plain int to AfterConnectionCheck, whose switch casts nothing back. Only kRate and
// kWatchVideo have a case of their own there.
enum Action { kRate, kShare, kInvite, kWatchVideo };

void StopGameplayMusic() {
  if (PlaySounds::BackgroundMusic_Gameplay && PlaySounds::BackgroundMusic_Gameplay->isPlaying())
    PlaySounds::Stop_BackgroundMusic_Gameplay();
}

void Sound(void (*play)()) {
  if (PlaySounds::soundOn) play();
}

bool LastLevelOfAll() {
  return StagesParser::currSetIndex == kLastWorld && StagesParser::currStageIndex == kLastStage;
}

// Packs both flags into one string, tutorial first: 2 and 1 become "2#1". It does not save, so a
// caller has to follow it with PlayerPrefs::Save().
void StoreTutorialFlags() {
  PlayerPrefs::SetString(PlayerPrefsKeys::ODGLEDAO_TUTORIAL,
                         std::to_string(StagesParser::odgledaoTutorial) + "#" +
                             std::to_string(StagesParser::otvaraoShopNekad));
}

bool Contains(const std::string& s, std::string_view part) {
  return s.find(part) != std::string::npos;
}

}  // namespace

// Records the number before the exit starts. StartExit ignores repeats, so several presses still
// run a single closing door.
void Manage::LevelEndExit(int nextLevel) {
  StagesParser::nivoZaUcitavanje = nextLevel;
  StartExit();
}

// Moves the tutorial flag one step per call, 0 to 1 and 1 to 2; at 2 it writes nothing. Both win
// exits call it, so two wins left through them finish the sequence.
void Manage::TutorialFlagsStep() {
  if (StagesParser::odgledaoTutorial == 0) {
    StagesParser::odgledaoTutorial = 1;
    StagesParser::loadingTip = 2;
    StoreTutorialFlags();
    // Written only when the key is missing, so a value stored earlier is kept.
    if (!PlayerPrefs::HasKey(PlayerPrefsKeys::VEC_POKRENUTO))
      PlayerPrefs::SetInt(PlayerPrefsKeys::VEC_POKRENUTO, 1);
    PlayerPrefs::Save();
  } else if (StagesParser::odgledaoTutorial == 1) {
    StagesParser::odgledaoTutorial = 2;
    StoreTutorialFlags();
    PlayerPrefs::Save();
  }
}

void Manage::MapWin() {
  Sound(PlaySounds::Play_Button_GoBack);
  TutorialFlagsStep();
  // Tested before isJustOpened: after the last stage of the last world the end scene wins over any
  // newly opened world.
  if (LastLevelOfAll()) {
    LevelEndExit(kEndScene);
    return;
  }
  // Uses the flag up, so the new world is focused once. With lastUnlockedWorldIndex 1 the
  // selection becomes set 1, stage 0, and the world map is named next.
  if (StagesParser::isJustOpened) {
    StagesParser::isJustOpened = false;
    StagesParser::currSetIndex = StagesParser::lastUnlockedWorldIndex;
    StagesParser::currStageIndex = 0;
    StagesParser::worldToFocus = StagesParser::lastUnlockedWorldIndex;
  }
  LevelEndExit(kWorldMapScene);
}

void Manage::NextWin() {
  Sound(PlaySounds::Play_Button_NextLevel);
  // Both 0 and 2 become 1, any other value is left alone. It saves for itself because
  // TutorialFlagsStep stores nothing once the tutorial flag has reached 2.
  if (StagesParser::otvaraoShopNekad == 0 || StagesParser::otvaraoShopNekad == 2) {
    StagesParser::otvaraoShopNekad = 1;
    StoreTutorialFlags();
    PlayerPrefs::Save();
  }
  TutorialFlagsStep();
  if (StagesParser::bonusLevel) {
    // Back to the island; the branches below would write over where it goes.
    StagesParser::bonusLevel = false;
    // Returning here leaves isJustOpened set, so a newly opened world is still announced by a
    // later exit.
    LevelEndExit(StagesParser::currSetIndex + 4);
    return;
  }
  if (LastLevelOfAll()) {
    LevelEndExit(kEndScene);
  } else if (StagesParser::isJustOpened) {
    StagesParser::isJustOpened = false;
    StagesParser::nemojDaAnimirasZvezdice = true;
    StagesParser::currSetIndex = StagesParser::lastUnlockedWorldIndex;
    StagesParser::currStageIndex = 0;
    StagesParser::worldToFocus = StagesParser::lastUnlockedWorldIndex;
    LevelEndExit(kWorldMapScene);
  } else if (StagesParser::NemaRequiredStars_VratiULevele) {
    // No world was opened, so the way leads back to the current island's levels: set 0 names scene
    // 4.
    LevelEndExit(StagesParser::currSetIndex + 4);
  }
}

bool Manage::DispatchLevelEnd(const std::string& name) {
  // The restart buttons name the active scene itself as the next level.
  const int thisScene = engine::SceneManager::GetActiveScene().buildIndex();
  // Exact names are compared first, and two substring tests take in numbered objects such as
  // "RateGame0" to "RateGame4". An unknown name returns false and changes nothing.
  if (name == "Button Mapa_Failed") {
    Sound(PlaySounds::Play_Button_GoBack);
    StopGameplayMusic();
    StagesParser::nemojDaAnimirasZvezdice = true;
    LevelEndExit(StagesParser::currSetIndex + 4);
  } else if (name == "Button Home_Failed") {
    StagesParser::bonusLevel = false;
    Sound(PlaySounds::Play_Button_GoBack);
    StopGameplayMusic();
    LevelEndExit(kHubScene);
  } else if (name == "Button Restart_Failed") {
    Sound(PlaySounds::Play_Button_RestartLevel);
    LevelEndExit(thisScene);
  } else if (name == "Button Mapa_Win") {
    MapWin();
  } else if (name == "Button Next_Win") {
    NextWin();
  } else if (name == "Button Restart_Win") {
    Sound(PlaySounds::Play_Button_RestartLevel);
    // A restart does not advance the tutorial flag as the other two win buttons do; it stays 0 and
    // just the first-launch key is made sure of.
    if (StagesParser::odgledaoTutorial == 0) {
      if (!PlayerPrefs::HasKey(PlayerPrefsKeys::VEC_POKRENUTO))
        PlayerPrefs::SetInt(PlayerPrefsKeys::VEC_POKRENUTO, 1);
      PlayerPrefs::Save();
    }
    LevelEndExit(thisScene);
  } else if (name == "RateButtonNO") {
    Sound(PlaySounds::Play_Button_OpenLevel);
    if (rateHolder) ClosePopup(rateHolder.Get(), rateHolder.Get());
  } else if (name == "RateButtonYES") {
    // Only the press feedback.
  } else if (Contains(name, "RateGame")) {
    RateStars(name);
  } else if (name == "WatchButtonYES") {
    Sound(PlaySounds::Play_Button_OpenLevel);
    // The value tells BackKey what is on top: 5 closes the connection popup and steps back to 2,
    // the video popup, while 4 steps back to 0.
    makniPopup = 5;
    StartRoutine(checkConnectionForWatchVideo(), "checkConnectionForWatchVideo");
  } else if (name == "WatchButtonNO") {
    Sound(PlaySounds::Play_Button_OpenLevel);
    CloseHolder(Child(kVideoHolder));
  } else if (name == "FB Share") {
    makniPopup = 4;
    StartRoutine(checkConnectionForShare(), "checkConnectionForShare");
  } else if (name == "FB Invite Large" || Contains(name, "Friend Level")) {
    makniPopup = 4;
    StartRoutine(checkConnectionForInvite(), "checkConnectionForInvite");
  } else if (name == "Button_CheckOK") {
    Sound(PlaySounds::Play_Button_OpenLevel);
    makniPopup = 0;
    if (auto* probe = CheckInternetConnection::Instance()) probe->StartRoutine(probe->ClosePopup());
  } else {
    return false;
  }
  return true;
}

// ---- rating ----

void Manage::RateStars(const std::string& name) {
  Sound(PlaySounds::Play_GetStar);
  int tapped = -1;
  // Skips the eight characters of "RateGame", so "RateGame2" is parsed from "2". The min keeps the
  // pointer inside a shorter name.
  const char* digits = name.data() + std::min<size_t>(8, name.size());
  auto [end, error] = std::from_chars(digits, name.data() + name.size(), tapped);
  (void)end;
  // On a failed parse from_chars leaves tapped at -1. A minus sign parses well, which is why the
  // range is tested as well as the error.
  if (error != std::errc{} || tapped < 0) {
    engine::Log::Error("[Manage] no rate star index in \"" + name + "\"");
    return;
  }
  engine::Transform* holder = rateHolder ? rateHolder->Find("RateGameHolder") : nullptr;
  // All stars go dark before the chosen ones are lit, so a lower second choice does not keep stars
  // from the first.
  for (int i = 0; holder && i < holder->childCount(); ++i) {
    engine::Transform* star = holder->GetChild(i);
    if (star->childCount() == 0) continue;
    if (auto* r = star->GetChild(0)->gameObject()->GetComponent<engine::Renderer>())
      r->SetEnabled(false);
  }
  // Looks stars up by name, as child order need not follow the numbers. Index 2 lights 0, 1 and 2,
  // and childCount bounds the loop for a large index.
  for (int i = 0; holder && i <= tapped && i < holder->childCount(); ++i) {
    if (auto* t = holder->Find("RateGame" + std::to_string(i)); t && t->childCount() > 0)
      if (auto* r = t->GetChild(0)->gameObject()->GetComponent<engine::Renderer>())
        r->SetEnabled(true);
  }
  // The index is zero-based: tapping 3 means four stars and goes on to the connection check,
  // tapping 2 means three and just closes the popup.
  if (tapped + 1 >= 4) StartRoutine(checkConnectionForRate(), "checkConnectionForRate");
  if (rateHolder)
    if (auto* a = rateHolder->gameObject()->GetComponent<engine::Animator>()) a->Play("ClosePopup");
}

// ---- connectivity ----

namespace {

// Whether the device is online; offline opens the no-connection popup. No
// probe in the scene is logged and counts as offline.
engine::Task<bool> OnlineElseNoConnectionPopup() {
  // Held as a Ref and not a raw pointer because the probe can be destroyed while the coroutine
  // waits; it is tested again after the co_await.
  engine::Ref<CheckInternetConnection> probe = CheckInternetConnection::Instance();
  if (!probe) {
    engine::Log::Error("[Manage] no connectivity probe in the scene");
    co_return false;
  }
  const bool online = co_await probe->Online();
  if (!online && probe) probe->openPopup();
  co_return online && probe;
}

}  // namespace

// Offline, the routine ends here with the popup already open. Online, kShare and kInvite reach the
// default and do nothing further.
engine::Routine Manage::AfterConnectionCheck(int action) {
  if (!co_await OnlineElseNoConnectionPopup()) co_return;
  switch (action) {
    case kRate: {
      auto* parser = StagesParser::Instance();
      // Without a parser the link is empty, and RateGame logs that instead of opening anything.
      StartRoutine(RateGame(parser ? parser->rateLink : std::string()), "RateGame");
      break;
    }
    case kWatchVideo:
      StagesParser::sceneID = 2;
      CloseHolder(Child(kVideoHolder));
      break;
    default:
      break;
  }
}

engine::Routine Manage::checkConnectionForRate() { return AfterConnectionCheck(kRate); }
engine::Routine Manage::checkConnectionForShare() { return AfterConnectionCheck(kShare); }
engine::Routine Manage::checkConnectionForInvite() { return AfterConnectionCheck(kInvite); }
engine::Routine Manage::checkConnectionForWatchVideo() { return AfterConnectionCheck(kWatchVideo); }

// The url is taken by value so the coroutine frame owns it; a reference to the caller's temporary
// would dangle after the first suspension.
engine::Routine Manage::RateGame(std::string url) {
  if (!co_await OnlineElseNoConnectionPopup()) co_return;
  // Saved before the link opens, so leaving the app for the browser cannot lose it.
  PlayerPrefs::SetInt(PlayerPrefsKeys::ALREADY_RATED, 1);
  PlayerPrefs::Save();
  if (url.empty()) {
    engine::Log::Error("[Manage] no store page to rate the game on");
    co_return;
  }
  engine::Application::OpenURL(url);
}

}  // namespace game::runner::run
