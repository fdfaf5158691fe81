#pragma once
// Plays one story at a time over any scene, on the object "StoryPlayer" that
// survives scene changes; waits and effects count real time only.
//
//   StoryPlayerModule::StoryPlayer::Play("sample_story", [] { ResumeLesson(); });
//   StoryPlayerModule::StoryPlayer::Stop();  // ends it without the callback
//   StoryPlayer::Instance()->SkipCurrentNode();  // the "跳过" button's handler
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Completion.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "game/stories/data/StoryData.h"
#include "game/stories/ui/StoryUIManager.h"

namespace engine::ui {
class Image;
}

namespace StoryPlayerModule {

class StoryAudioManager;

class StoryPlayer : public engine::Behaviour<StoryPlayer> {
 public:
  StoryPlayer();
  StoryPlayer(const StoryPlayer& other);
  ~StoryPlayer() override;

  static StoryPlayer* Instance() { return sInstance.Get(); }
  static void Play(const std::string& storyId, std::function<void()> onFinish = {});
  static void Stop();

  void SkipCurrentNode();
  void OnClickAdvance();
  void SkipToEnd();

  static void OnAnySceneLoadedForGuide(engine::Scene& scene, engine::LoadSceneMode mode);
  static void AutoHookMainScene() {}  // the guide is not hooked at start-up
  // Registers the guide for the next load of "MainScene"; it removes itself then.
  static void HookGuide();
  static void PauseMainScene(bool pause);

  // What the story under way shows and plays (for its callers and tests).
  StoryUIManager* ui() const { return _ui.get(); }
  StoryAudioManager* audio() const { return _audio.get(); }
  const StoryNode* currentNode() const { return _currentNode; }
  const std::string& currentStoryId() const { return _currentStoryId; }
  bool isTyping() const { return _isTyping; }
  bool IsPlaying() const { return Running(_playRoutine); }

  void Awake() override;
  void OnDestroy() override;

 private:
  void PlayInternal(const std::string& storyId, std::function<void()> onFinish);
  void StopInternal();
  void Finish();
  float BgmFadeDuration() const;
  const StoryUIConfig* Config() const;

  engine::Routine PlayRoutine();
  engine::Routine PlayNode(const StoryNode* node);
  engine::Routine HandleNodeDuration(float duration);
  engine::Routine TypeDialog(StoryDialog dialog, float customSpeed);
  engine::Routine SkippableWait(engine::RoutineHandle routine, std::string name);
  engine::RoutineHandle Launch(engine::Routine routine, std::string name);
  bool Running(engine::RoutineHandle handle) const;
  void StopNodeRoutines();
  // The child's advance (a tap or a skip): the flag and the completion that
  // the node's waits await change only here.
  void RequestAdvance();
  void ClearAdvance();

  // Transitions of each node (StoryTransitions.cpp).
  void SetupCharacters(const std::vector<StoryCharacter>& characters);
  static void HideCharacter(StoryUIManager::CharacterView* view);
  engine::Routine FadeImage(engine::Ref<engine::ui::Image> image, float target, double duration);
  engine::Routine ZoomBackground(float target, double duration);
  engine::Routine FadeCharactersIn();
  engine::Routine FadeCharactersOut(double duration);
  engine::Routine HandleCharacterDurations(std::vector<StoryCharacter> characters);
  engine::Routine FadeOutCharacterAfterDelay(StoryCharacter character, double delay);
  engine::Routine FadeOutSingleCharacter(StoryUIManager::CharacterView* view);

  static inline engine::Ref<StoryPlayer> sInstance;
  static inline std::optional<std::size_t> sGuideHook;

  std::unique_ptr<StoryUIManager> _ui;
  std::unique_ptr<StoryAudioManager> _audio;
  engine::RoutineHandle _playRoutine;
  engine::RoutineHandle _typewriter;
  std::vector<engine::RoutineHandle> _nodeRoutines;
  std::function<void()> _onFinish;
  bool _isTyping = false;
  bool _requestedAdvance = false;
  engine::Completion<bool> _advance;
  bool _requestedCompleteTyping = false;
  bool _nodeCompleted = false;
  float _typewriterCharsPerSecond = 40;
  std::string _currentStoryId;
  const StoryNode* _currentNode = nullptr;
  std::unique_ptr<StoryData> _currentStoryData;
};

}  // namespace StoryPlayerModule
