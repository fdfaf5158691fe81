/*
 * Sets up a run, ages it frame by frame and turns input into button names. Awake claims the static
 * instance and finds the scene's objects, then resets the static counters and hooks the run into
 * the missions, the monkey and the level builder. Start fills texts and prices and hides the end
 * popups. Update advances the active time, which drives the tutorial's finish, the difficulty
 * raises and the speed steps, then reads keys and pointer. A press is remembered by object name
 * and reaches Dispatch if the release lands on the same name.
 */
#include "game/runner/run/Manage.h"

#include <algorithm>
#include <array>

#include "engine/anim/Animator.h"
#include "engine/core/Camera.h"
#include "engine/core/EngineFind.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics3d/Collider.h"
#include "engine/physics3d/Physics.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/frame/routing/Loading.h"
#include "game/frame/sound/PlaySounds.h"
#include "game/frame/store/PlayerPrefsKeys.h"
#include "game/frame/store/StagesParser.h"
#include "game/frame/text/LanguageManager.h"
#include "game/frame/text/TextMeshEffects.h"
#include "game/runner/level/LevelFactory.h"
#include "game/runner/missions/MissionManager.h"
#include "game/runner/player/MonkeyController2D.h"

namespace game::runner::run {

using engine::GameObject;
using frame::PlaySounds;
using frame::StagesParser;
using player::MonkeyController2D;

namespace {

// These limits are compared with aktivnoVreme, so time spent with measureTime off does not count
// toward them. Eight speed steps of 20 seconds put the last one at about 160 active seconds.
constexpr float kTutorialSeconds = 35;
constexpr float kFirstRaise = 55, kSecondRaise = 70;
constexpr float kSpeedStepSeconds = 20;
constexpr int kSpeedSteps = 8;

void Refresh(engine::TextMesh* label, bool adjust, bool spaces, bool increase) {
  if (!label) return;
  if (auto* fx = label->GetComponent<frame::TextMeshEffects>())
    fx->RefreshTextOutline(adjust, spaces, increase);
}

}  // namespace

// SendMessage finds methods by these strings, as LinkMissions does with "ApplyPowerUp", so a
// changed string fails at run time and not when compiling.
void Manage::DeclareMethods(engine::MethodTable& t) {
  t.Add("ApplyPowerUp", &Manage::ApplyPowerUp);
  t.Add("ShowKeepPlayingScreen", &Manage::ShowKeepPlayingScreen);
  t.Add("showFailedScreen", &Manage::showFailedScreen);
  t.Add("ShowWinScreen", &Manage::ShowWinScreen);
  t.Add("OpaliPartikle", &Manage::OpaliPartikle);
  t.Add("WaitForSave", &Manage::WaitForSave);
  t.Add("spustiPopup", &Manage::spustiPopup);
  t.Add("pustiAnimacijuBlinkanja", &Manage::pustiAnimacijuBlinkanja);
  t.Add("UgasiMagnet", &Manage::UgasiMagnet);
  t.Add("DisappearPickPowers", &Manage::DisappearPickPowers);
}

// Awake normally sets the reference; the search covers a call that comes before it. The result can
// still be null, which the hooks in LinkMissions check.
Manage* Manage::Instance() {
  if (!instance) instance = engine::FindObjectOfType<Manage>(true);
  return instance.Get();
}

engine::Transform* Manage::Child(std::string_view path) const { return transform()->Find(path); }

// Gives null both when the path leads nowhere and when the object has no TextMesh, so callers need
// a single check.
engine::TextMesh* Manage::Label(std::string_view path) const {
  auto* t = Child(path);
  return t ? t->gameObject()->GetComponent<engine::TextMesh>() : nullptr;
}

void Manage::SetNumber(std::string_view path, int value) const {
  if (auto* label = Label(path)) {
    label->text = std::to_string(value);
    Refresh(label, false, true, true);
  }
}

// Switches the collider and not the object: the button stays visible, but RaycastFunction, which
// finds buttons by their colliders, no longer hits it.
void Manage::SetPauseButton(bool on) const {
  if (!pauseButton) return;
  if (auto* c = pauseButton->gameObject()->GetComponent<engine::Collider>()) c->SetEnabled(on);
}

// ---- creation ----

void Manage::Awake() {
  instance = this;
  // These references are static and would carry over from the previous scene. Cleared here, they
  // stay null if this scene has no points label, and AddPoints then counts without showing.
  pointsText = nullptr;
  pointsEffects = nullptr;
  if (auto* go = Child("GO screen"); go && go->childCount() > 0) goScreen = go->GetChild(0)->gameObject();
  if (auto* gui = GameObject::Find("GUICamera")) guiCamera = gui->GetComponent<engine::Camera>();
  FindRecorder();
  // Without the player or its magnet the setup ends here, leaving the camera size, music, counters
  // and mission hooks as they were.
  if (!FindSceneObjects()) return;
  if (sizeCameraByAspect) SetCameraSize();
  StartMusic();
  ResetCounters();
  LinkMissions();
}

// What reached missions and the distance run do to this run; each hook looks
// its objects up when called, so none outlives the scene.
void Manage::LinkMissions() {
  // The braces fill runLink's members by position, so the lambdas must keep the order in which
  // those members are declared.
  missions::MissionManager::runLink = {
      [] {
        if (auto* m = Instance(); m && m->invinciblePlayer) m->invinciblePlayer();
      },
      [] { pauseEnabled = false; },
      [] {
        if (auto* monkey = MonkeyController2D::Instance()) monkey->Finish();
      },
      [](int n) { AddPoints(n); },
      [] {
        // By name, so every run manager on "_GameManager" hears it.
        if (auto* m = Instance())
          for (int code : {-1, -2, -3}) m->gameObject()->SendMessage("ApplyPowerUp", code);
      }};
  MonkeyController2D::onDistance = [](float d) {
    if (auto* m = missions::MissionManager::Instance()) m->DistanceEvent(d);
  };
  // The level builder's 15-second rule counts this run's active time.
  level::LevelFactory::aktivnoVreme = [] {
    auto* m = Instance();
    return m ? m->aktivnoVreme : 0.0f;
  };
}

void Manage::OnDestroy() {
  // A newer manager may already have taken over in its Awake. Clearing the hooks then would cut
  // the new run off, so only the current instance undoes them.
  if (instance.Get() != this) return;
  missions::MissionManager::runLink = {};
  MonkeyController2D::onDistance = nullptr;
  level::LevelFactory::aktivnoVreme = nullptr;
}

// HUD and popup objects may be missing without failing the search. A missing player or magnet is
// logged and gives false, and the references filled after that point stay unset.
bool Manage::FindSceneObjects() {
  player = GameObject::FindWithTag("Monkey");
  if (player) playerController = player->GetComponent<MonkeyController2D>();
  coinsCollectedText = Label("Gameplay Scena Interface/_TopLeft/Coins/CoinsGamePlayText");
  pauseButton = Child("Gameplay Scena Interface/_TopRight/Pause Button");
  if (auto* pts = Label("Gameplay Scena Interface/_TopLeft/PTS/PTS Number")) {
    pointsText = pts;
    pointsEffects = pts->GetComponent<frame::TextMeshEffects>();
  }
  pauseScreenHolder = Child("PAUSE HOLDER");
  FailedScreenHolder = Child("Level Win_Lose SCENA/Popup za LOSE HOLDER");
  Win_CompletedScreenHolder = Child(StagesParser::bonusLevel
                                        ? "Level Win_Lose SCENA/Popup za WIN HOLDER_BONUS"
                                        : "Level Win_Lose SCENA/Popup za WIN HOLDER");
  star1 = GameObject::Find("Stars Polja 1");
  star2 = GameObject::Find("Stars Polja 2");
  star3 = GameObject::Find("Stars Polja 3");
  if (!player) {
    engine::Log::Error("找不到标签为 Monkey 的对象！");
    return false;
  }
  auto* magnet = player->transform()->Find("CoinMagnet");
  if (!magnet) {
    engine::Log::Error("找不到CoinMagnet对象！");
    return false;
  }
  coinMagnet = magnet->gameObject();
  shield = GameObject::Find("Shield");
  if (shield) shield->SetActive(false);
  rateHolder = Child("RATE HOLDER/AnimationHolderGlavni/AnimationHolder/RATE Popup");
  PickPowers = Child("POWERS HOLDER");
  powerCard_CoinX2 = Child("POWERS HOLDER/Power_Double Coins Interface");
  powerCard_Magnet = Child("POWERS HOLDER/Power_Magnet Interface");
  powerCard_Shield = Child("POWERS HOLDER/Power_Shield Interface");
  return true;
}

void Manage::SetCameraSize() {
  auto* cam = engine::Camera::main();
  if (!cam) return;
  float aspect = cam->aspect();
  // Half the visible width is the size times the aspect: 4:3 (about 1.33) at 18 shows about 24
  // units, 16:9 (about 1.78) at 15 about 26.7. The middle size applies to an aspect of exactly
  // 1.5.
  cam->SetOrthographicSize(aspect < 1.5f ? 18 : aspect > 1.5f ? 15 : 16.5f);
}

void Manage::StartMusic() {
  if (!PlaySounds::musicOn) return;
  PlaySounds::Play_BackgroundMusic_Gameplay();
  // The failed popup's sound can still be playing from the attempt before, and would mix with the
  // gameplay music.
  if (PlaySounds::Level_Failed_Popup && PlaySounds::Level_Failed_Popup->isPlaying())
    PlaySounds::Stop_Level_Failed_Popup();
}

// The counters are static and outlive the scene, so without this a new run would begin with the
// last one's coins, kills and points.
void Manage::ResetCounters() {
  coinsCollected = baboonsKilled = fly_BaboonsKilled = boomerang_BaboonsKilled = gorillasKilled =
      fly_GorillasKilled = koplje_GorillasKilled = barrelsSmashed = redDiamonds = blueDiamonds =
          greenDiamonds = 0;
  points = 0;
  bananas = 0;
}

// ---- scene start ----

void Manage::Start() {
  ShowTexts();
  // A language chosen while the run is on shows at once.
  frame::LanguageManager::LanguageChanged.Add(this, [this] { ShowTexts(); });
  if (auto* cover = frame::Loading::Instance()) StartRoutine(cover->UcitanaScena(guiCamera.Get(), 1, 0.5f));
  pauseEnabled = false;
  FillCards();
  if (Win_CompletedScreenHolder) {
    auto reward = [&](const char* path, int amount) {
      auto* t = Win_CompletedScreenHolder->Find(path);
      auto* n = t ? t->gameObject()->GetComponent<engine::TextMesh>() : nullptr;
      if (!n) return;
      n->text = "+" + std::to_string(amount);
      Refresh(n, false, false, true);
    };
    reward("FB Invite Large/Text/Number", StagesParser::InviteReward);
    // The bonus popup gets no share reward, just as refreshText leaves out its share text.
    if (!StagesParser::bonusLevel) reward("FB Share/Text/Number", StagesParser::ShareReward);
  }
  if (Win_CompletedScreenHolder) Win_CompletedScreenHolder->gameObject()->SetActive(false);
  // The win popup for the other kind of level is in the scene too, and no other step here would
  // hide it.
  if (auto* other = Child(StagesParser::bonusLevel ? "Level Win_Lose SCENA/Popup za WIN HOLDER"
                                                   : "Level Win_Lose SCENA/Popup za WIN HOLDER_BONUS"))
    other->gameObject()->SetActive(false);
  if (FailedScreenHolder) FailedScreenHolder->gameObject()->SetActive(false);
  PlaceHud();
  // Once the VEC_POKRENUTO key is stored, whatever its value, the tutorial level opens without its
  // banana holder.
  if (engine::SceneManager::GetActiveScene().name() == "_Tutorial Level" &&
      engine::PlayerPrefs::HasKey(frame::PlayerPrefsKeys::VEC_POKRENUTO))
    if (auto* holder = GameObject::Find("Banana_collect_Holder")) holder->SetActive(false);
}

void Manage::FillCards() {
  SetNumber("POWERS HOLDER/CoinsHolder/Coins/Coins Number", StagesParser::currentMoney);
  struct Card {
    const char* name;
    int owned, price;
  };
  for (Card c : {Card{"Power_Double Coins Interface", StagesParser::powerup_doublecoins,
                      StagesParser::cost_doublecoins},
                 Card{"Power_Magnet Interface", StagesParser::powerup_magnets, StagesParser::cost_magnet},
                 Card{"Power_Shield Interface", StagesParser::powerup_shields, StagesParser::cost_shield}}) {
    // The card's object name is part of both label paths, so the names in the list must match the
    // scene's.
    std::string card = std::string("POWERS HOLDER/") + c.name;
    SetNumber(card + "/Number", c.owned);
    SetNumber(card + "/Text/Cost Number", c.price);
  }
}

void Manage::PlaceHud() {
  auto* hud = Child("Gameplay Scena Interface");
  if (!hud || !guiCamera) return;
  // The limit takes in 4:3 (about 1.33) but not 3:2 (1.5). Three missions on such a narrow screen
  // get a HUD shrunk to 0.91 and a shifted mission strip.
  if (guiCamera->aspect() <= 1.4f && missions::MissionManager::NumberOfQuests == 3) {
    hud->SetLocalScale({0.91f, 0.91f, 0.91f});
    hud->SetLocalPosition({-1.2f, 13.5f, 5});
    if (auto* strip = hud->Find("_TopMissions")) strip->SetLocalPosition({1.6f, 0, 0});
  }
  auto toEdge = [](engine::Transform* corner, float x) {
    if (!corner) return;
    engine::Vector3 p = corner->position();
    corner->SetPosition({x, p.y, p.z});
  };
  // The corners are set in world space after the HUD is scaled and moved, which would otherwise
  // shift them off the edges again. Viewport x 0 is the left edge and 1 the right.
  toEdge(hud->Find("_TopLeft"), guiCamera->ViewportToWorldPoint({0, 0, 0}).x);
  toEdge(hud->Find("_TopRight"), guiCamera->ViewportToWorldPoint({1, 1, 1}).x);
}

// refreshText must come first: it writes the start text afresh, and the level line is appended to
// that. Appending alone would add one more line at each language change. This relies on the first
// child of "GO screen" being the label that refreshText sets. Stage index 4 is shown as 5.
void Manage::ShowTexts() {
  refreshText();
  if (auto* label = goScreen ? goScreen->GetComponent<engine::TextMesh>() : nullptr) {
    label->text += "\n" + (StagesParser::bonusLevel
                               ? frame::LanguageManager::BonusLevel
                               : frame::LanguageManager::Level + " " +
                                     std::to_string(StagesParser::currStageIndex + 1));
    Refresh(label, false, true, false);
  }
}

void Manage::refreshText() {
  using L = frame::LanguageManager;
  const std::string keep = "Keep Playing HOLDER/AnimationHolderGlavni/AnimationHolder/Popup za Keep Playing/";
  const std::string video = "WATCH VIDEO HOLDER/AnimationHolderGlavni/AnimationHolder/WATCH VIDEO Popup/";
  const std::string rate = "RATE HOLDER/AnimationHolderGlavni/AnimationHolder/RATE Popup/";
  auto set = [&](engine::TextMesh* label, const std::string& text, bool increase = true) {
    if (!label) return;
    label->text = text;
    Refresh(label, true, true, increase);
  };
  set(Label("GO screen/GO screen Text"), L::TapScreenToStart, false);
  set(Label(keep + "Button Buy Banana/BuyText"), L::Buy);
  set(Label(keep + "Text/Keep Playing"), L::KeepPlaying);
  set(Label("Level Win_Lose SCENA/Popup za LOSE HOLDER/Popup za LOSE/Header za LOSE popup/Text/Level Failed"),
      L::LevelFailed);
  set(Label("PAUSE HOLDER/AnimationHolderGlavni/AnimationHolder/PAUSE PopUp/PauseText"), L::Pause);
  set(Label(rate + "Rate"), L::RateThisGame);
  set(Label(rate + "Text 1"), L::HowWouldYouRate);
  set(Label(video + "Free Coins"), L::FreeCoins);
  set(Label(video + "WatchButtonNO/Text"), L::No);
  set(Label(video + "WatchButtonYES/Text"), L::Yes);
  set(Label(video + "WatchVideoText"), L::WatchVideo);
  set(Label(video + "NotAvailableText"), L::NoVideo);
  if (!Win_CompletedScreenHolder) return;
  // Paths here start at the win holder chosen for this run, so the same code serves the bonus and
  // the regular popup.
  auto win = [&](const std::string& path) -> engine::TextMesh* {
    auto* t = Win_CompletedScreenHolder->Find(path);
    return t ? t->gameObject()->GetComponent<engine::TextMesh>() : nullptr;
  };
  set(win("FB Invite Large/Text/Invite"), L::Invite);
  for (int i = 1; i <= 5; ++i)
    set(win("Friends FB level WIN/Friends Level Win " + std::to_string(i) + " HOLDER/FB/Fb Invite 1"),
        L::Invite);
  if (!StagesParser::bonusLevel) set(win("FB Share/Text/Share"), L::Share);
  set(win("Popup za WIN/Header za win popup/Text/Level"), L::Level);
  set(win("Popup za WIN/Header za win popup/Text/Completed"), L::Completed);
}

// ---- every frame ----

void Manage::Update() {
  // Keys and pointer are read even before the clock runs, because the run's start comes through
  // them.
  if (pocniVreme) RunTimers();
  Keys();
  Pointer();
}

void Manage::RaiseDifficulty(int difficulty) {
  if (auto* builder = level::LevelFactory::instance) builder->overallDifficulty = difficulty;
}

void Manage::RunTimers() {
  if (measureTime) aktivnoVreme += float(engine::Time::deltaTime());
  auto* monkey = playerController.Get();
  // With odgledaoTutorial at 0 the monkey is sent to its finish after 35 active seconds. The
  // condition stays true in later frames, so postavljenFinish keeps the call from repeating.
  if (StagesParser::odgledaoTutorial == 0 && aktivnoVreme >= kTutorialSeconds && !postavljenFinish) {
    postavljenFinish = true;
    if (monkey) monkey->Finish();
  }
  // povecanaTezina makes each raise happen once and in order. If a single frame jumped past 70
  // seconds, both checks would pass in turn and the builder would end at 16.
  if (aktivnoVreme >= kFirstRaise && povecanaTezina == 0) {
    povecanaTezina = 1;
    RaiseDifficulty(11);
  }
  if (aktivnoVreme >= kSecondRaise && povecanaTezina == 1) {
    povecanaTezina = 2;
    RaiseDifficulty(16);
  }
  // The next step is measured from the moment of this one, so a step at 20.02 seconds puts the
  // next at 40.02 or later. All eight together add 8 to both speeds and 0.6 to the animation
  // speed.
  if (aktivnoVreme - timeElapsed >= kSpeedStepSeconds && stepenBrzine < kSpeedSteps) {
    timeElapsed = aktivnoVreme;
    ++stepenBrzine;
    // The step is already counted here, so one that comes without a monkey is spent and not
    // repeated.
    if (!monkey) return;
    monkey->startSpeedX += 1;
    monkey->maxSpeedX += 1;
    if (monkey->animator) monkey->animator->speed += 0.075f;
    // The boss is given the raised limit, so this has to follow the additions above.
    if (StagesParser::bossStage && bossSpeed) bossSpeed(monkey->maxSpeedX);
  }
}

void Manage::Keys() {
  if (engine::Input::GetKeyDown(engine::KeyCode::Space) && goScreen &&
      goScreen->activeInHierarchy()) {
    // The desktop's start key starts the run as the tap does.
    BeginRun();
    // Skips the Escape check, so the back key cannot act in the same frame as the start.
    return;
  }
  if (engine::Input::GetKeyUp(engine::KeyCode::Escape)) BackKey();
}

std::string Manage::RaycastFunction(engine::Vector3 screenPoint) const {
  auto along = [&](engine::Camera* cam) -> std::string {
    if (!cam) return {};
    auto hit = engine::Physics::Raycast(cam->ScreenPointToRay(screenPoint), 1e6f);
    return hit ? hit->collider->gameObject()->name() : std::string();
  };
  // The GUI camera goes first, so a button wins over a level object behind it. An empty result
  // means that neither ray gave a name.
  std::string name = along(guiCamera.Get());
  return name.empty() ? along(engine::Camera::main()) : name;
}

void Manage::Pointer() {
  static constexpr std::array<std::string_view, 16> kShrinking{
      "RateButtonNO",      "RateButtonYES",        "WatchButtonNO",        "WatchButtonYES",
      "Button Buy Banana", "Button Cancel",        "Button Play_Revive",   "Button Mapa_Win",
      "Button Next_Win",   "Button Restart_Win",   "Button Home_Failed",   "Button Mapa_Failed",
      "Button Restart_Failed", "Menu Button_Pause", "Play Button_Pause",   "Restart Button_Pause"};
  // The press is handled before the release, so a tap short enough to begin and end in one frame
  // still works.
  if (engine::Input::GetMouseButtonDown(0)) {
    clickedItem = RaycastFunction(engine::Input::mousePosition());
    temp = nullptr;
    if (!clickedItem.empty() && clickedItem != "Buy Button") {
      if (GameObject* obj = GameObject::Find(clickedItem)) {
        temp = obj;
        // The scale is kept from before the shrink, so the release restores it exactly: 1 goes to
        // 0.8 and back to 1.
        originalScale = obj->transform()->localScale();
        if (std::find(kShrinking.begin(), kShrinking.end(), clickedItem) != kShrinking.end())
          obj->transform()->SetLocalScale(originalScale * 0.8f);
      }
    }
  }
  // A lifted finger may show up as a mouse release, an ended touch or both, so either one counts.
  bool released = engine::Input::GetMouseButtonUp(0) ||
                  (engine::Input::touchCount() > 0 &&
                   engine::Input::GetTouch(0).phase == engine::TouchPhase::Ended);
  if (!released) return;
  releasedItem = RaycastFunction(engine::Input::mousePosition());
  // Restored wherever the pointer was let go, so dragging off a button does not leave it small.
  if (!clickedItem.empty() && clickedItem != "Buy Button" && temp)
    temp->transform()->SetLocalScale(originalScale);
  std::string name = clickedItem;
  // Cleared before Dispatch: a second release report for the same tap then finds an empty name and
  // does nothing.
  clickedItem.clear();
  if (releasedItem == name && !name.empty()) Dispatch(name);
}

}  // namespace game::runner::run
