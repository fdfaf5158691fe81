#pragma once
// The steps of a finished lesson that live above the lesson manager: the
// result popup and the way back to the map. The lessons' registration
// installs the popup; while none is installed the manager's fallback shows.
//
//   LessonCompletionHooks::showResultPopup = [](const auto& r) { return ShowWinIfPresent(r); };
//   LessonCompletionHooks::ReturnToLevelMap();
#include <functional>

#include "game/lessons/core/MathGameCompletion.h"

namespace MathGame::Core {

class LessonCompletionHooks {
 public:
  // True when a result popup was found in the scene and shown with the result.
  inline static std::function<bool(const MathGameCompletion::Result&)> showResultPopup;

  static bool ShowResultPopup(const MathGameCompletion::Result& result);
  // The level map of the current island behind the door (or through the
  // router, or loaded directly).
  static void ReturnToLevelMap();
  static void Reset();
};

}  // namespace MathGame::Core
