/*
 * Keeps the player, the checkpoints and the score of one running level in step. Awake publishes
 * the instance, takes over kills and spawns the player; Start needs that player, gathers the
 * checkpoints and moves the player to the first one. Update then only ever moves the current
 * checkpoint forward, saving the score as it does. A kill uses that index and score to put the
 * player and the points back.
 */
#include "game/sidegames/platformer/level/LevelManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/EngineFind.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/platformer/Character.h"
#include "engine/platformer/Checkpoint.h"
#include "engine/platformer/FollowCamera.h"
#include "engine/platformer/GameManager.h"
#include "engine/platformer/HUDManager.h"
#include "engine/platformer/RespawnListener.h"
#include "engine/platformer/SceneLoader.h"
#include "game/sidegames/platformer/state/KnightState.h"
#include "game/sidegames/platformer/state/MyManager.h"

namespace game::sidegames::platformer::level {
using state::MyManager;

namespace {

using engine::Log;
using engine::Vector3;
using engine::platformer::Character;
using engine::platformer::Checkpoint;
using engine::platformer::GameManager;
using engine::platformer::HUDManager;

// A zero-based index, as selectedLevel gives it, so 6 is the level whose map is "map7.tmx".
constexpr int kFixedZoomLevel = 6;
constexpr float kFixedZoom = 15;

// The selected level's entry, or a logged zero when the scene lacks one.
Vector3 PerLevel(const std::vector<Vector3>* values, const char* what) {
  // Taking a pointer lets an absent MyManager and a list that is too short end in the same logged
  // zero vector.
  int i = state::KnightState::Current().selectedLevel();
  if (values && i >= 0 && i < int(values->size())) return (*values)[i];
  Log::Error(std::string("[LevelManager] no ") + what + " for level index " + std::to_string(i));
  return {};
}

}  // namespace

LevelManager* LevelManager::Instance() { return instance_.Get(); }

void LevelManager::Awake() {
  LevelBounds.center = {0, 0, 0};
  instance_ = this;
  // The handler captures nothing and looks the instance up at each kill, so it holds no pointer to
  // this manager. Only the manager's own player gets the respawn routine; any other character is
  // simply killed.
  GameManager::Instance().killHandler = [](Character& c) {
    if (LevelManager* lm = Instance(); lm && lm->_player.Get() == &c)
      lm->KillPlayer();
    else
      c.Kill();
  };
  SpawnPlayer();
}

// With no template name or no such template, _player stays empty, which the other methods check
// for.
void LevelManager::SpawnPlayer() {
  if (characterTemplate.empty()) return;
  engine::GameObject* source = engine::Templates::Load(characterTemplate);
  if (!source) return;
  MyManager* my = MyManager::Instance();
  Vector3 start = PerLevel(my ? &my->playerPos : nullptr, "playerPos");
  // The copy starts 1.5 above the listed point and at z 0: a start of (3, 2) spawns at (3, 3.5).
  engine::GameObject* copy = engine::Instantiate(source, Vector3{start.x, start.y + 1.5f, 0},
                                                 engine::Quaternion::identity());
  _player = copy->GetComponent<Character>();
  GameManager::Instance().SetPlayer(_player.Get());
}

void LevelManager::Start() {
  GameManager& gm = GameManager::Instance();
  // The score to return to if the player dies before reaching a second checkpoint.
  _savedPoints = gm.Points();
  // Has to come before the index is chosen and the listeners are assigned, as both depend on the
  // sorted list.
  CollectCheckpoints();
  _currentCheckPointIndex = _checkpoints.empty() ? -1 : 0;
  _started = Clock::now();
  _cameraController = engine::FindObjectOfType<engine::platformer::FollowCamera>();
  AssignRespawnListeners();
  if (HUDManager* hud = HUDManager::Instance()) {
    hud->SetLevelName(engine::SceneManager::GetActiveScene().name());
    hud->FaderOn(false, IntroFadeDuration);
  }
  // With checkpoints in the level, the leftmost one overrides the start position used in
  // SpawnPlayer.
  if (_currentCheckPointIndex >= 0 && _player) _checkpoints[0]->SpawnPlayer(*_player);
  SetLevelParam(0.1f);
}

void LevelManager::CollectCheckpoints() {
  _checkpoints.clear();
  std::vector<Checkpoint*> found = engine::FindObjectsOfType<Checkpoint>();
  // Update and AssignRespawnListeners both rely on this ascending x order; the stable sort keeps
  // checkpoints with equal x in the order they were found.
  std::stable_sort(found.begin(), found.end(),
                   [](Checkpoint* a, Checkpoint* b) { return a->X() < b->X(); });
  for (Checkpoint* c : found) _checkpoints.emplace_back(c);
}

// Gives each listener to the nearest checkpoint at or left of it by walking the sorted list from
// the right. With checkpoints at 0, 10 and 20, a listener at 14 goes to the one at 10; one at -5
// goes to none.
void LevelManager::AssignRespawnListeners() {
  for (auto* listener : engine::FindObjectsOfType<engine::platformer::RespawnListener>()) {
    auto* component = dynamic_cast<engine::Component*>(listener);
    if (!component) continue;
    float x = component->transform()->position().x;
    for (auto it = _checkpoints.rbegin(); it != _checkpoints.rend(); ++it)
      if (Checkpoint* c = it->Get(); c && c->X() <= x) {
        c->AssignObjectToCheckPoint(*listener);
        break;
      }
  }
}

void LevelManager::SetLevelParam(float /*delay*/) {
  MyManager* my = MyManager::Instance();
  LevelBounds.center = PerLevel(my ? &my->levelBoundCenter : nullptr, "levelBoundCenter");
  // The scene lists half sizes while Bounds takes the full size, so an extent of 20 becomes a
  // width of 40.
  LevelBounds.size = PerLevel(my ? &my->levelBoundExtends : nullptr, "levelBoundExtends") * 2;
}

// Advances at most one checkpoint a frame, and only once the player is strictly past it. A player
// who passes two in one frame reaches the second on the next. Walking back left changes nothing.
void LevelManager::Update() {
  Character* player = _player.Get();
  int next = _currentCheckPointIndex + 1;
  if (!player || _currentCheckPointIndex < 0 || next >= int(_checkpoints.size())) return;
  Checkpoint* ahead = _checkpoints[next].Get();
  if (!ahead || !(ahead->X() < player->transform()->position().x)) return;
  if (Checkpoint* here = _checkpoints[_currentCheckPointIndex].Get()) here->PlayerLeftCheckPoint();
  _currentCheckPointIndex = next;
  ahead->PlayerHitCheckPoint();
  // Points earned after this moment are lost on a death, since KillPlayerCo restores this value.
  _savedPoints = GameManager::Instance().Points();
  _started = Clock::now();
}

void LevelManager::FixedUpdate() {
  if (state::KnightState::Current().selectedLevel() != kFixedZoomLevel) return;
  // Equal minimum and maximum leave the camera no range to zoom in.
  if (auto* cam = _cameraController.Get()) cam->minimumZoom = cam->maximumZoom = kFixedZoom;
}

void LevelManager::KillPlayer() { StartRoutine(KillPlayerCo()); }

// Kills the player, holds the camera still for two seconds, then respawns at the current
// checkpoint. Without checkpoints the score and clock are still reset but nothing is respawned
// here.
engine::Routine LevelManager::KillPlayerCo() {
  if (Character* player = _player.Get()) player->Kill();
  if (auto* cam = _cameraController.Get()) cam->FollowsPlayer = false;
  co_await engine::WaitForSeconds{2};
  // The camera and the player are looked up again, as either may have gone during the wait.
  if (auto* cam = _cameraController.Get()) cam->FollowsPlayer = true;
  Character* player = _player.Get();
  if (_currentCheckPointIndex >= 0 && player)
    if (Checkpoint* c = _checkpoints[_currentCheckPointIndex].Get()) c->SpawnPlayer(*player);
  _started = Clock::now();
  GameManager::Instance().SetPoints(_savedPoints);
}

// The fade starts here and the routine waits the same OutroFadeDuration, so the scene changes when
// the fade has had its time.
void LevelManager::GotoLevel(std::string levelName) {
  if (HUDManager* hud = HUDManager::Instance()) hud->FaderOn(true, OutroFadeDuration);
  StartRoutine(GotoLevelCo(std::move(levelName)));
}

engine::Routine LevelManager::GotoLevelCo(std::string levelName) {
  if (Character* player = _player.Get()) player->Disable();
  // With time stopped the wait is skipped, so leaving from a paused game goes straight on to the
  // unpause and the load.
  if (engine::Time::timeScale() > 0) co_await engine::WaitForSeconds{OutroFadeDuration};
  GameManager::Instance().UnPause();
  // No name: the castle's start screen, its menu.
  engine::platformer::SceneLoader::LoadScene(levelName.empty() ? std::string(state::kMenuScene)
                                                               : levelName);
}

}  // namespace game::sidegames::platformer::level
