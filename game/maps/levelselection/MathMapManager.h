#pragma once
// The math level selection "LevelSelection": the sub-levels of one map level
// in pages of eight, locked above the highest unlocked one; a tap on an open
// one hands its lesson to "MathGame", the arrows page, back leads to the map.
//
//   scene->AddComponent<MathMapManager>()->masterHolder = holder;  // in the scene builder
//   manager->arrowPrev = prev;  manager->arrowNext = next;  manager->menuTap = clip;
//   std::string map = manager->ResolveCurrentWorldMapScene();     // "" for an outside page
#include <cstddef>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/frame/configs/LevelTask.h"

namespace engine {
class AudioClip;
class GameObject;
}  // namespace engine

namespace game::maps {

class MathMapManager : public engine::Behaviour<MathMapManager> {
 public:
  static constexpr int kPerPage = 8;
  static constexpr int kMaxButtons = 24;
  static constexpr float kPageWidth = 20;  // where the layout rests a page, whatever the slide
  static constexpr double kTableWaitSeconds = 3;
  static constexpr double kTapPause = 0.25;

  int currentHolderIndex = 1;
  int totalButtonHolders = 3;
  engine::Ref<engine::GameObject> masterHolder;
  float masterHolderX = 0;
  engine::Ref<engine::GameObject> arrowPrev, arrowNext;
  float transitionAmount = 20;
  inline static int userLevelAdvance = 0;
  std::shared_ptr<engine::AudioClip> menuTap;
  bool canTap = true;
  float buttonAnimationSpeed = 9;
  std::map<int, Configs::LevelTaskData> levelNumberToTask;
  int maxHolderIndexForVisible = 1;
  std::string hitInfo;  // the name the last tap hit

  void OnClickBackFromUI();
  engine::Routine HandleBack();
  std::string ResolveCurrentWorldMapScene();
  // The number after the first "-" of a button's name; 0 when there is none.
  static int SubLevelOf(const std::string& name);

  void InitializeLevelSelectionFromConfig();
  int TryResolveMapLevelsIdFallback() const;
  // Tag, colliders, alpha, UI buttons and, when locked, the text "Locked".
  static void SetLevelButtonInteractable(engine::GameObject* button, bool unlocked);
  engine::GameObject* FindLevelButton(int number) const;

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  engine::Routine HeartbeatCleanup();
  engine::Routine PreloadConfigsAndInitialize();
  void Layout();
  void LayoutPages(int taskCount);
  void RefreshArrows();
  void BindBackButton();
  void HandleTap(engine::GameObject* hit);
  void TapLevel(engine::GameObject* button);
  void TapArrow(engine::GameObject* arrow, int direction);
  engine::Routine startHolderTransition(int direction, float speed, float amount);
  engine::Routine animateButton(engine::Ref<engine::GameObject> target);
  engine::Routine ForceApplyUnlockVisualNextFrame(int highest, int count);
  engine::Routine EnforceHeartbeatForDuration(int level, double seconds);
  engine::Routine OpenLesson();
  engine::Routine ResumeTaps();
  void playSfx();

  engine::Ref<engine::GameObject> masterButtonHolder_;
  engine::Ref<engine::GameObject> boundBack_;  // the UI button OnClickBackFromUI listens on
  std::size_t backListener_ = 0;
  bool openingSlide_ = false;  // the opening slide rests where the layout clamps the page
};

}  // namespace game::maps
