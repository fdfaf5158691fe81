#pragma once
// Plays one lesson in the "MathGame" scene: loads it by id, makes one
// mini-game per level from the game-type registry, polls it every frame,
// moves to the next level, plays the lesson music in place of the shared
// music, reports level starts and ends, and after the last level runs the
// completion flow. Also the host of the games' short effects (shakes).
//
//   auto* manager = engine::GameObject::Create("MathGameManager")->AddComponent<MathGameManager>();
//   if (manager->LoadLesson("lesson_02_count")) manager->StartCurrentLevel();
//   manager->RegisterGame("CountWithin10", "CountWithin10GameController", factory);
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "game/lessons/core/IMathMiniGame.h"
#include "game/lessons/core/LessonConfig.h"
#include "game/lessons/core/MathGameTypes.h"

namespace MathGame::Core {

class MathGameManager : public engine::Behaviour<MathGameManager> {
 public:
  const LessonConfig* CurrentLesson() const { return currentLesson ? &*currentLesson : nullptr; }
  int CurrentLevelIndex() const { return currentLevelIndex; }
  IMathMiniGame* CurrentGame() const { return currentGame.get(); }

  // An empty factory is refused with the logged error naming `className`.
  void RegisterGame(const std::string& key, const std::string& className, MiniGameFactory factory);
  bool LoadLesson(const std::string& lessonId);
  bool StartCurrentLevel();
  bool NextLevel();
  bool HasNextLevel() const;
  void DisposeCurrent();
  void OnLessonCompletedReturnToMap();
  // Whether the finished lesson was its map level's last sub-level.
  bool IsCurrentSubLevelEnd() const;
  // Unix seconds at which the current level started.
  std::int64_t CurrentLevelStartTs() const { return currentLevelStartTs; }

  void Awake() override;
  void Update() override;

  engine::Ref<engine::Transform> gameRoot;
  std::string catalogPath = "Configs/mathgame_catalog";

 private:
  void RegisterDefaultGames();
  void InitializeMathGameBgmSource();
  void SetLessonAudioConfig(IMathMiniGame* game, const std::string& className);
  void SwitchToMathGameBgm();
  void SaveCurrentBgmState();
  void StopCurrentBgm();
  void PlayMathGameBgm();
  void StopMathGameBgm();
  void RestoreOriginalBgm();
  void TrackSubLessonStart();
  void TryTrackSubLessonEnd();
  void HandleLessonCompletedFlow();
  void PlayMathGameWinSound();
  void TryClearGeneratedExceptBackground();
  static bool IsBackgroundNode(engine::Transform* t);
  void ShowFallbackWinPopup();
  const LevelConfig* CurrentLevel() const;

  struct Registration {
    std::string className;
    MiniGameFactory factory;
  };

  std::optional<MathGameCatalog> catalog;
  std::shared_ptr<IMathMiniGame> currentGame;  // shared only so the component can be cloned
  std::optional<LessonConfig> currentLesson;
  int currentLevelIndex = 0;
  bool completionHandled = false;
  std::int64_t currentLevelStartTs = 0;
  bool currentSubLessonEndTracked = false;
  std::map<std::string, Registration> gameTypeRegistry;
  engine::Ref<engine::AudioSource> mathGameBgmSource;
  bool originalBgmWasPlaying = false;
  std::shared_ptr<engine::AudioClip> originalBgmClip;
};

}  // namespace MathGame::Core
