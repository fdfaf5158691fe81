#pragma once
// The kit's game state, one per app: the current player character, the
// points, pause and time scale, and who handles a deadly touch. It survives
// scene changes; the level's manager registers the character it spawns.
//
//   auto& gm = engine::platformer::GameManager::Instance();
//   gm.SetPlayer(knight);  gm.AddPoints(10);  gm.Pause();  // again to resume
//   gm.killHandler = [](Character& c) { LevelManager::Instance()->KillPlayer(); };
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine::platformer {

class Character;

class GameManager : public Behaviour<GameManager> {
 public:
  static GameManager& Instance();

  Character* Player() const { return player_.Get(); }
  void SetPlayer(Character* character) { player_ = character; }

  int Points() const { return points_; }
  void SetPoints(int points) { points_ = points; }
  void AddPoints(int points) { points_ += points; }

  bool Paused() const { return paused_; }
  bool canMove = true;  // input steers the character only while set

  // A toggle: pauses (time scale 0, pause screen) or resumes. While time is
  // stopped without the pause, it does nothing.
  void Pause();
  void UnPause();
  float TimeScale() const { return timeScale_; }
  void SetTimeScale(float scale);

  // Raised after every pause or resume with the new paused flag.
  Event<bool> onPauseChanged;
  // A deadly touch on a character goes here; unset, the character just dies.
  std::function<void(Character&)> killHandler;
  void KillCharacter(Character& character);

  void Awake() override;

 private:
  inline static Ref<GameManager> instance_;
  Ref<Character> player_;
  int points_ = 0;
  bool paused_ = false;
  float timeScale_ = 1;
  float savedTimeScale_ = 1;
};

}  // namespace engine::platformer
