// The run manager's start, pause, back key, popups, name dispatch and exit.
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics3d/Collider.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/frame/routing/RouterManager.h"
#include "game/frame/sound/PlaySounds.h"
#include "game/frame/store/PlayerPrefsKeys.h"
#include "game/frame/store/StagesParser.h"
#include "game/frame/update/CheckInternetConnection.h"
#include "game/runner/collectables/TutorialEvents.h"
#include "game/runner/level/LevelFactory.h"
#include "game/runner/missions/MissionManager.h"
#include "game/runner/player/MonkeyController2D.h"
#include "game/runner/run/Manage.h"
#include "game/shop/ShopMoney.h"

namespace game::runner::run {

using engine::GameObject;
using frame::PlaySounds;
using frame::PlayerPrefsKeys;
using frame::StagesParser;
using player::MonkeyController2D;

namespace {

// Used for both directions: OpenPopup lifts by it and spustiPopup lowers by it. With unequal
// distances a popup would drift a little on every use.
constexpr float kPopupLift = 35;
// Leaves the closing animation time to play before the popup is moved out of view.
constexpr double kLowerDelay = 0.5;
constexpr double kDoorSeconds = 0.75;

void Lift(engine::Transform* t, float dy) {
  engine::Vector3 p = t->localPosition();
  t->SetLocalPosition({p.x, p.y + dy, p.z});
}

// Accepts a null transform and a missing Animator, so callers can pass the result of a lookup
// directly.
void PlayState(engine::Transform* t, const char* state) {
  if (auto* a = t ? t->gameObject()->GetComponent<engine::Animator>() : nullptr) a->Play(state);
}

// A kinematic body is no longer driven by gravity or forces, so the monkey stays put when the time
// scale returns to 1 while the door closes.
void MonkeyBodyKinematic() {
  if (auto* monkey = MonkeyController2D::Instance())
    if (auto* rb = monkey->GetComponent<engine::Rigidbody2D>())
      rb->SetBodyType(engine::RigidbodyType2D::Kinematic);
}

bool Contains(const std::string& s, std::string_view part) { return s.find(part) != std::string::npos; }

}  // namespace

// ---- the start ----

void Manage::BeginRun() {
  auto* go = Child("GO screen");
  // Falls back to a scene-wide search when the manager has no such child; with neither found the
  // run begins all the same.
  if (!go) go = GameObject::Find("GO screen") ? GameObject::Find("GO screen")->transform() : nullptr;
  if (go) {
    // Inert from here on: neither a tap nor Space starts the run twice.
    if (auto* box = go->gameObject()->GetComponent<engine::Collider2D>()) box->SetEnabled(false);
    go->gameObject()->SetActive(false);
  }
  // From here on BackKey toggles the pause instead of taking its GO screen branch.
  pauseEnabled = true;
  pocniVreme = true;
  if (StagesParser::bossStage) {
    // The boss's entrance sets the monkey going; the time scale stays.
    if (bossEntrance) bossEntrance();
    return;
  }
  engine::Time::SetTimeScale(1);
  // The assigned controller comes first, the shared instance is the fallback. With neither, the
  // run is logged as an error and nothing is set moving.
  auto* monkey = playerController ? playerController.Get() : MonkeyController2D::Instance();
  if (!monkey) {
    engine::Log::Error("[Manage] the run began without a monkey");
    return;
  }
  monkey->state = MonkeyController2D::State::running;
  if (monkey->animator) monkey->animator->SetBool("Run", true);
  if (PlaySounds::soundOn) PlaySounds::Play_Run();
  // Levels count from 1 and mission rows from 0, so level 1 reads row 0. The row can be null and
  // is tested below.
  const missions::MissionTemplate* row = missions::MissionManager::Row(level::LevelFactory::level - 1);
  if (!StagesParser::bonusLevel && StagesParser::odgledaoTutorial > 0 && row && row->distance > 0)
    distanceMission = true;
  // Outside the test above, so a distanceMission that was already true also turns the measuring
  // on.
  if (distanceMission) monkey->measureDistance = monkey->misijaSaDistance = true;
}

// ---- popups ----

void Manage::OpenPopup(engine::Transform* holder) {
  // Lifts the holder's first child and not the holder itself; an empty or null holder is ignored.
  if (!holder || holder->childCount() == 0) return;
  engine::Transform* popup = holder->GetChild(0);
  Lift(popup, kPopupLift);
  PlayState(popup, "OpenPopup");
}

// `popup` plays the animation, `lowered` is the transform moved down once the delay is over; they
// may be the same object. The pending transform is kept in popupZaSpustanje until spustiPopup
// takes it.
void Manage::ClosePopup(engine::Transform* popup, engine::Transform* lowered) {
  if (!popup) return;
  PlayState(popup, "ClosePopup");
  popupZaSpustanje = lowered;
  Invoke("spustiPopup", kLowerDelay);
}

void Manage::CloseHolder(engine::Transform* holder) {
  if (holder && holder->childCount() > 0) ClosePopup(holder->GetChild(0), holder);
}

void Manage::spustiPopup() {
  // The pending transform may be gone or already handled, in which case nothing moves but the
  // pause button is still looked after.
  if (popupZaSpustanje) Lift(popupZaSpustanje.Get(), -kPopupLift);
  popupZaSpustanje = nullptr;
  // The pause button comes back here and not in Resume, so the game cannot be paused again while
  // the popup is still on its way out.
  if (pauseEnabled && neDozvoliPauzu) {
    neDozvoliPauzu = false;
    SetPauseButton(true);
  }
}

// ---- pause ----

void Manage::Pause() {
  engine::Time::SetTimeScale(0);
  // Stops every routine of the manager, which would include a closeDoorAndPlay under way;
  // PauseToggle returns early during an exit, so that one is spared.
  StopAllRoutines();
  OpenPopup(pauseScreenHolder.Get());
  SetPauseButton(false);
  neDozvoliPauzu = true;
}

void Manage::Resume() {
  if (pauseScreenHolder && pauseScreenHolder->childCount() > 0) {
    engine::Transform* popup = pauseScreenHolder->GetChild(0);
    // Pause lifted the child, so the child is also what gets lowered: 35 up, 35 down.
    ClosePopup(popup, popup);
  }
  engine::Time::SetTimeScale(1);
}

void Manage::PauseToggle() {
  if (exiting) return;  // the door is closing
  if (PlaySounds::soundOn) PlaySounds::Play_Button_Pause();
  shop::ShopMoney::Store();
  // Any scale other than 1 counts as paused. After a Resume neDozvoliPauzu stays set until
  // spustiPopup runs, so a press within that half second does nothing.
  if (engine::Time::timeScale() != 1)
    Resume();
  else if (!neDozvoliPauzu)
    Pause();
}

void Manage::BackKey() {
  if (!pauseEnabled || makniPopup != 0) {
    // makniPopup says which popup is on top: 1 rating, 2 video, 3 the offer to keep playing, 4 and
    // 5 the connection popup. Code 0 falls to the default.
    switch (makniPopup) {
      case 1:
        if (rateHolder) ClosePopup(rateHolder.Get(), rateHolder.Get());
        makniPopup = 0;
        break;
      case 2:
        CloseHolder(Child("WATCH VIDEO HOLDER"));
        makniPopup = 0;
        break;
      case 3:
        DeclineKeepPlaying();
        break;
      case 4:
      case 5:
        // Code 5 came from the video popup, which is still open underneath, so back returns to 2
        // and the next press closes that one. Code 4 has nothing beneath it.
        makniPopup = makniPopup == 4 ? 0 : 2;
        if (auto* probe = frame::CheckInternetConnection::Instance()) probe->StartRoutine(probe->ClosePopup());
        break;
      default:
        // Before the run, on the GO screen: back leaves as the pause menu does.
        if (auto* go = Child("GO screen"); go && go->gameObject()->activeInHierarchy() && !exiting)
          Dispatch("Menu Button_Pause");
        break;
    }
    return;
  }
  PauseToggle();
}

// ---- dispatch of a released name ----

void Manage::Dispatch(const std::string& name) {
  if (name == "GO screen") {
    // Only once the loading cover has gone and switched the tap area on.
    auto* go = Child("GO screen");
    auto* gate = go ? go->gameObject()->GetComponent<engine::Collider2D>() : nullptr;
    // A missing screen or collider does not block the start; only a collider that is present and
    // switched off does.
    if (!gate || gate->enabled()) BeginRun();
  } else if (name == "Pause Button") {
    if (pauseEnabled) PauseToggle();
  } else if (name == "Menu Button_Pause") {
    if (StagesParser::bonusLevel) {
      // Cleared before leaving, since a bonus flag left on would make the next level count as a
      // bonus one.
      StagesParser::bonusLevel = false;
      StagesParser::dodatnaProveraIzasaoIzBonusa = true;
    }
    MonkeyBodyKinematic();
    if (PlaySounds::soundOn) PlaySounds::Play_Button_GoBack();
    // During the first tutorial the hub, 1, is named; afterwards the current island, so set 2
    // names scene 6.
    StagesParser::nivoZaUcitavanje = StagesParser::odgledaoTutorial != 0 ? StagesParser::currSetIndex + 4 : 1;
    StartExit();
    // Undoes the 0 that Pause set, because Resume does not run on this way out.
    engine::Time::SetTimeScale(1);
  } else if (name == "Play Button_Pause") {
    if (PlaySounds::soundOn) PlaySounds::Play_Button_Pause();
    Resume();
  } else if (name == "Restart Button_Pause") {
    if (PlaySounds::soundOn) PlaySounds::Play_Button_RestartLevel();
    MonkeyBodyKinematic();
    StagesParser::nivoZaUcitavanje = engine::SceneManager::GetActiveScene().buildIndex();
    StartExit();
    engine::Time::SetTimeScale(1);
  } else if (name == "Button Play_Revive") {
    Revive();
  } else if (name == "Button Cancel") {
    DeclineKeepPlaying();
  } else if (name == "Button Buy Banana") {
    BuyBanana();
  } else if (name == "Tutorial1_Screen" || name == "Tutorial2_Screen") {
    // Taps are ignored until postavljenCollider is set; the screen stays up and time stays as it
    // is.
    if (!collectables::TutorialEvents::postavljenCollider) return;
    if (PlaySounds::soundOn) PlaySounds::Play_Button_OpenLevel();
    if (auto* screen = GameObject::Find(name)) screen->SetActive(false);
    engine::Time::SetTimeScale(1);
    pauseEnabled = true;
  } else if (Contains(name, "Tutorial")) {
    // The animator sits two levels above the pressed object, so both parents are tested before it
    // is used. The two exact tutorial names are handled earlier, as this substring would match
    // them too.
    if (auto* obj = GameObject::Find(name); obj && obj->transform()->parent() &&
                                            obj->transform()->parent()->parent())
      PlayState(obj->transform()->parent()->parent(), "ClosePopup");
    engine::Time::SetTimeScale(1);
    pauseEnabled = true;
  } else if (name == "Power_Double Coins Interface" || name == "Power_Magnet Interface" ||
             name == "Power_Shield Interface") {
    UsePowerCard(name);
  } else {
    // Names unknown here go on to the level-end buttons. The result is ignored, so a name neither
    // knows has no effect.
    DispatchLevelEnd(name);
  }
}

// ---- the exit ----

void Manage::StartExit() {
  // The first exit wins: further calls return here, so the door closes and the navigation happens
  // once.
  if (exiting) return;
  exiting = true;
  StartRoutine(closeDoorAndPlay(), "closeDoorAndPlay");
}

engine::Routine Manage::closeDoorAndPlay() {
  exiting = true;
  PlayState(Child("LOADING HOLDER NEW/Loading Animation Vrata"), "Loading Zidovi Dolazak");
  // The door needs this time to cover the view before the scene changes.
  co_await engine::WaitForSeconds{kDoorSeconds};
  // Each exit opens the same lesson; nivoZaUcitavanje is not read here. The keys are set before
  // Navigate so that the scene finds them when it loads.
  engine::PlayerPrefs::SetString(PlayerPrefsKeys::MATH_GAME_LESSON_ID, "lesson_02_count");
  // A lesson opened from the runner counts for no map level.
  engine::PlayerPrefs::DeleteKey(PlayerPrefsKeys::MATH_GAME_SELECTED_MAP_LEVELS_ID);
  engine::PlayerPrefs::DeleteKey(PlayerPrefsKeys::MATH_GAME_CURRENT_SUB_LEVEL);
  Game::Routing::RouterManager::Instance().Navigate("MathGame");
}

}  // namespace game::runner::run
