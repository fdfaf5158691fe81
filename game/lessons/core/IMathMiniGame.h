#pragma once
// What the lesson manager asks of a mini-game: one instance per level,
// initialised with the game root and the level, started, polled for
// completion every frame, and disposed before the next level.
//
//   std::unique_ptr<IMathMiniGame> game = factory();
//   game->Initialize(gameRoot, &level);  game->StartLevel();
//   game->Tick();   // every frame
//   if (game->IsCompleted()) { game->Dispose(); ... }
#include <string>

namespace engine {
class Transform;
}

namespace MathGame::Core {

struct LevelConfig;

class IMathMiniGame {
 public:
  virtual ~IMathMiniGame() = default;
  virtual void Initialize(engine::Transform* parent, const LevelConfig* levelConfig) = 0;
  virtual void StartLevel() = 0;
  virtual void Dispose() = 0;
  virtual bool IsCompleted() const = 0;
  // Called by the manager once a frame for the current game, before it looks
  // at IsCompleted; games that animate without a component of their own (a
  // race) move here.
  virtual void Tick() {}
};

// Games whose right and wrong sounds the lesson may replace; a game without
// them gets the manager's logged refusal instead.
class ILessonSoundFields {
 public:
  virtual ~ILessonSoundFields() = default;
  virtual void SetSfxSuccess(const std::string& path) = 0;
  virtual void SetSfxFail(const std::string& path) = 0;
};

}  // namespace MathGame::Core
