#pragma once
// Runs one level of the knight game: spawns the knight at the level's start,
// or at the leftmost checkpoint when the level has checkpoints, keeps the
// checkpoints in x order and advances through them, sets the level's bounds,
// and runs the kill and level-change routines.
//
//   LevelManager::Instance()->KillPlayer();       // respawn at the checkpoint 2 s later
//   LevelManager::Instance()->GotoLevel("KnightMenu");
#include <chrono>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Bounds.h"

namespace engine::platformer {
class Character;
class Checkpoint;
class FollowCamera;
}  // namespace engine::platformer

namespace game::sidegames::platformer::level {

class LevelManager : public engine::Behaviour<LevelManager> {
 public:
  using Clock = std::chrono::system_clock;
  static LevelManager* Instance();

  std::string characterTemplate;  // the player to spawn; none when empty
  float IntroFadeDuration = 1;
  float OutroFadeDuration = 1;
  engine::Bounds LevelBounds{{0, 0, 0}, {10, 10, 10}};  // centre and full size

  engine::Ref<engine::platformer::Character> _player;
  std::vector<engine::Ref<engine::platformer::Checkpoint>> _checkpoints;
  int _currentCheckPointIndex = -1;
  Clock::time_point _started;
  int _savedPoints = 0;
  engine::Ref<engine::platformer::FollowCamera> _cameraController;

  Clock::duration RunningTime() const { return Clock::now() - _started; }
  void SetLevelParam(float delay);
  void KillPlayer();
  // Drops a kill's pending respawn (a continue has brought the knight back).
  void GotoLevel(std::string levelName);

  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;

 private:
  void SpawnPlayer();
  void CollectCheckpoints();
  void AssignRespawnListeners();
  engine::Routine KillPlayerCo();
  engine::Routine GotoLevelCo(std::string levelName);
  inline static engine::Ref<LevelManager> instance_;
};

}  // namespace game::sidegames::platformer::level
