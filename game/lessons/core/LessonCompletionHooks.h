#pragma once
// The steps of a finished lesson that live outside the lesson manager:
// saving and unlocking, the result popup and the way back to the map. The
// lessons' registration installs them (MathGameCompletion, the result popup);
// while none is installed saving and unlocking do nothing.
//
//   LessonCompletionHooks::saveCompletionProgress = [] { SaveStars(); };
//   LessonCompletionHooks::showResultPopup = [] { return ShowWinIfPresent(); };  // false: fallback
//   LessonCompletionHooks::ReturnToLevelMap();
#include <functional>

namespace MathGame::Core {

class LessonCompletionHooks {
 public:
  inline static std::function<void()> saveCompletionProgress;
  inline static std::function<void()> tryUnlockNextMapLevel;
  // True when a result popup was found in the scene and shown.
  inline static std::function<bool()> showResultPopup;
  // Replaces the default way back to the island level map.
  inline static std::function<void()> returnToLevelMap;

  static void SaveCompletionProgress();
  static void TryUnlockNextMapLevel();
  static bool ShowResultPopup();
  // The installed way back, else MathGameCompletion's: the level map of
  // the current island behind the door (or through the router, or loaded directly).
  static void ReturnToLevelMap();
  static void Reset();
};

}  // namespace MathGame::Core
