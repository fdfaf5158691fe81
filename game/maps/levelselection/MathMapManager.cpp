// The level selection's wake and start, its taps and the way back.
#include "game/maps/levelselection/MathMapManager.h"

#include <exception>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Camera.h"
#include "engine/core/Completion.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Query.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Strings.h"
#include "engine/core/Transform.h"
#include "engine/core/WhenAll.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "game/frame/configs/ConfigManager.h"
#include "game/frame/configs/MapAll.h"
#include "game/frame/configs/MapLevels.h"
#include "game/frame/privacy/Analytics.h"
#include "game/frame/routing/LoadingDoor.h"
#include "game/frame/store/PlayerPrefsKeys.h"
#include "game/frame/store/StagesParser.h"
#include "game/lessons/core/MathGameCompletion.h"
#include "game/maps/worldmaps/WorldMapScreen.h"
#include "game/sidegames/HeartBeatAnimationEffect.h"
#include "game/sidegames/restaurant/menus/CareerLevelSetup.h"
#include "game/sidegames/restaurant/menus/CareerMapManager.h"

namespace game::maps {

using engine::Log;
using engine::PlayerPrefs;
using frame::PlayerPrefsKeys;
using frame::StagesParser;
using sidegames::HeartBeatAnimationEffect;

namespace {

// Inactive objects are included, so a beat on a hidden button is not still on when the button is
// shown.
void DisableAllHeartbeats() {
  for (auto* beat : engine::Query::Components<HeartBeatAnimationEffect>(engine::Query::Inactive::Include))
    beat->SetEnabled(false);
}

// The first touch ending this frame, else the primary mouse button's release.
bool ReleasedThisFrame(engine::Vector3& where) {
  // A touch that ended wins over the mouse, and the lowest touch index wins among several. When
  // nothing was released, the caller's point is left untouched.
  for (int i = 0; i < engine::Input::touchCount(); ++i) {
    const engine::Touch touch = engine::Input::GetTouch(i);
    if (touch.phase == engine::TouchPhase::Ended) {
      where = {touch.position.x, touch.position.y, 0};
      return true;
    }
  }
  if (!engine::Input::GetMouseButtonUp(0)) return false;
  where = engine::Input::mousePosition();
  return true;
}

// What the main camera's ray through the screen point meets first.
engine::GameObject* HitAt(engine::Vector3 screen) {
  return WorldMapScreen::HitAt(engine::Camera::main(), screen,
                               engine::Physics2D::DefaultRaycastLayers);
}

}  // namespace

// ---- wake and start ----

void MathMapManager::Awake() {
  canTap = true;
  // A copy taken once at wake, 0 when nothing is stored; Start picks the opening page from it.
  userLevelAdvance = PlayerPrefs::GetInt(sidegames::restaurant::CareerMapManager::kProgressKey, 0);
  DisableAllHeartbeats();
  // The career buttons' own start-up would fight the selection's look.
  for (auto* setup :
       engine::Query::Components<sidegames::restaurant::CareerLevelSetup>(engine::Query::Inactive::Include))
    setup->SetEnabled(false);
  if (auto* events = engine::ui::EventSystem::current()) events->SetSelectedGameObject(nullptr);
  StartRoutine(HeartbeatCleanup());
}

// Sweeps again on the next frame and at the end of that frame, to catch beats switched on after
// the sweeps in Awake and Start, as a component's own Start may do.
engine::Routine MathMapManager::HeartbeatCleanup() {
  co_await engine::NextFrame{};
  DisableAllHeartbeats();
  co_await engine::WaitForEndOfFrame{};
  DisableAllHeartbeats();
}

void MathMapManager::Start() {
  engine::Screen::sleepTimeout = engine::Screen::kNeverSleep;
  // Opens on the page of the next level, eight to a page: progress 8 means level 9, the first on
  // page 2, so one page is skipped; 16 to 23 skip two. Below 8 and above 23 the opening page is
  // left as it is.
  if (userLevelAdvance >= 8 && userLevelAdvance <= 23) {
    const int pages = userLevelAdvance >= 16 ? 2 : 1;
    currentHolderIndex += pages;
    openingSlide_ = true;
    // A single slide covers the whole distance, so two pages take one transition of twice the
    // amount.
    StartRoutine(startHolderTransition(1, 10, transitionAmount * pages));
  }
  DisableAllHeartbeats();
  frame::Analytics::Track("enter_math_level_selection", std::nullopt, "math_level_selection");
  // Runs on as a routine, so the back button below is bound without waiting for the tables.
  StartRoutine(PreloadConfigsAndInitialize());
  BindBackButton();
}

// Takes the first of these names whose object carries a UI button and ignores the rest. An object
// without one is passed over here; a tap on "BackButton" can still arrive through HandleTap.
void MathMapManager::BindBackButton() {
  for (const char* name : {"BackButton", "ButtonBack", "BtnBack", "Back", "ButtonBackToWorlds"}) {
    engine::GameObject* obj = engine::GameObject::Find(name);
    auto* button = obj ? obj->GetComponent<engine::ui::Button>() : nullptr;
    if (!button) continue;
    // Drops the listener of an earlier binding before backListener_ is overwritten; otherwise one
    // click would go back twice.
    if (engine::GameObject* previous = boundBack_.Get())
      if (auto* old = previous->GetComponent<engine::ui::Button>()) old->onClick.RemoveListener(backListener_);
    // The button may outlive the manager, so the listener keeps a Ref and checks it on each click
    // instead of capturing this.
    engine::Ref<MathMapManager> self(this);
    backListener_ = button->onClick.AddListener([self] {
      if (MathMapManager* manager = self.Get()) manager->OnClickBackFromUI();
    });
    boundBack_ = obj;
    return;
  }
}

engine::Routine MathMapManager::PreloadConfigsAndInitialize() {
  auto& configs = frame::ConfigManager::Instance();
  // A table that fails to load is logged; the layout then waits out the limit.
  auto preload = [&configs]<class Table>(const char* name) {
    // The success callback holds a copy of this completion and resolves it for the waiter below.
    engine::Completion<bool> loaded;
    configs.GetOrLoadConfigAsync<Table>(
        [loaded](std::shared_ptr<const Table>) { loaded.Resolve(true); },
        [name](const std::string& error) {
          Log::Error(std::string("[LevelSelection] ") + name + " 预加载失败: " + error);
        });
    return loaded;
  };
  // The islands' table names the map of a lesson that came by no map.
  const bool noMap =
      PlayerPrefs::GetInt(PlayerPrefsKeys::MATH_GAME_SELECTED_MAP_LEVELS_ID, 0) == 0 &&
      StagesParser::currentMapId <= 0;
  engine::Completion<bool> maps;
  // The table type cannot be deduced from the name argument, so it is given through operator().
  // When the map is already known, the completion is resolved at once and WhenAll does not wait
  // for it.
  if (noMap) maps = preload.operator()<Configs::MapAll>("MapAll");
  else maps.Resolve(true);
  co_await engine::WithTimeout(
      engine::WhenAll(preload.operator()<Configs::MapLevels>("MapLevels"),
                      preload.operator()<Configs::LevelTask>("LevelTask"), maps),
      engine::GameSeconds{kTableWaitSeconds});
  // Reached after the time limit too, so the layout cannot count on the tables being there.
  InitializeLevelSelectionFromConfig();
}

// ---- taps ----

void MathMapManager::Update() {
  // The gate for all taps in the scene: a level or arrow tap closes it, which keeps a second tap
  // from starting another load or slide meanwhile.
  if (!canTap) return;
  engine::Vector3 where;
  if (!ReleasedThisFrame(where)) return;
  engine::GameObject* hit = HitAt(where);
  if (!hit) return;
  hitInfo = hit->name();
  Log::Info("[MathMapManager] " + hitInfo);
  HandleTap(hit);
}

void MathMapManager::HandleTap(engine::GameObject* hit) {
  const std::string& name = hit->name();
  // The tag is tested before the names. Next needs a page after the current one and Prev an index
  // of at least 2, so an arrow cannot step below page 1 or past the last; at the ends its tap does
  // nothing.
  if (hit->tag() == "levelSelectionItem") {
    TapLevel(hit);
  } else if (name == "ArrowNext" && currentHolderIndex < totalButtonHolders) {
    TapArrow(hit, 1);
  } else if (name == "ArrowPrev" && currentHolderIndex >= 2) {
    TapArrow(hit, -1);
  } else if (name == "BackButton") {
    StartRoutine(animateButton(hit));
    StartRoutine(HandleBack());
  }
}

// "Level-12" gives 12. A name without a dash, or with no number after it, gives 0, which TapLevel
// treats as no level.
int MathMapManager::SubLevelOf(const std::string& name) {
  const auto dash = name.find('-');
  if (dash == std::string::npos) return 0;
  int number = 0;
  return engine::Strings::TryParseInt(name.substr(dash + 1), number) ? number : 0;
}

void MathMapManager::TapLevel(engine::GameObject* button) {
  canTap = false;
  playSfx();
  StartRoutine(animateButton(button));
  const int subLevel = SubLevelOf(button->name());
  std::string lessonId;
  // The lesson id is the task's content without its extension: "lesson_02_count.json" becomes
  // "lesson_02_count". It stays empty when the level has no task.
  if (subLevel >= 1)
    if (auto it = levelNumberToTask.find(subLevel); it != levelNumberToTask.end())
      lessonId = engine::Strings::Replace(it->second.content, ".json", "");
  // With no lesson to open, nothing is stored, and taps come back after the pause.
  if (lessonId.empty()) {
    StartRoutine(ResumeTaps());
    return;
  }
  PlayerPrefs::SetString(PlayerPrefsKeys::MATH_GAME_LESSON_ID, lessonId);
  // The sub-level is recorded only when a map level is selected; otherwise the lesson id is the
  // only preference set here.
  if (PlayerPrefs::GetInt(PlayerPrefsKeys::MATH_GAME_SELECTED_MAP_LEVELS_ID, 0) > 0) {
    PlayerPrefs::SetInt(PlayerPrefsKeys::MATH_GAME_CURRENT_SUB_LEVEL, subLevel);
    PlayerPrefs::Save();
  }
  // canTap stays off from here on, so no other button can change the stored lesson during the
  // pause before the load.
  StartRoutine(OpenLesson());
}

engine::Routine MathMapManager::OpenLesson() {
  co_await engine::WaitForSeconds{kTapPause};
  engine::SceneManager::LoadScene("MathGame");
}

engine::Routine MathMapManager::ResumeTaps() {
  co_await engine::WaitForSeconds{kTapPause};
  canTap = true;
}

void MathMapManager::TapArrow(engine::GameObject* arrow, int direction) {
  playSfx();
  StartRoutine(animateButton(arrow));
  canTap = false;
  // The index moves before RefreshArrows and the slide are called, so both work with the new page.
  currentHolderIndex += direction;
  RefreshArrows();
  StartRoutine(startHolderTransition(direction, 2.5f, transitionAmount));
}

void MathMapManager::playSfx() {
  auto* source = GetComponent<engine::AudioSource>();
  if (!source || !menuTap) return;
  source->clip = menuTap;
  // A tap during the sound lets it play on instead of starting it over.
  if (!source->isPlaying()) source->Play();
}

// ---- back ----

void MathMapManager::OnClickBackFromUI() {
  // This path does not pass through Update, so it has to check canTap itself.
  if (canTap) StartRoutine(HandleBack());
}

engine::Routine MathMapManager::HandleBack() {
  playSfx();
  std::string target = ResolveCurrentWorldMapScene();
  // When no island map can be resolved, the current set index decides which map to return to.
  if (target.empty())
    target = MathGame::Core::MathGameCompletion::FallbackMapScene(StagesParser::currSetIndex);
  // The door is tied to the active scene before its transition begins. Without a door the map is
  // loaded directly.
  if (frame::LoadingDoor* door = frame::LoadingDoor::Instance()) {
    door->onlyInScene = engine::SceneManager::GetActiveScene().name();
    door->BeginTransitionTo(target);
  } else {
    engine::SceneManager::LoadScene(target);
  }
  // Nothing is awaited here; this statement is what makes the function a coroutine that
  // StartRoutine can run.
  co_return;
}

std::string MathMapManager::ResolveCurrentWorldMapScene() {
  // The same island map the lesson's own way back picks.
  return MathGame::Core::MathGameCompletion::ResolveCurrentWorldMapScene("[MathMapManager] ");
}

}  // namespace game::maps
