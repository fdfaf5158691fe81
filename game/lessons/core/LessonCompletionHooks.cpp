#include "game/lessons/core/LessonCompletionHooks.h"

#include "game/lessons/core/MathGameCompletion.h"

namespace MathGame::Core {

void LessonCompletionHooks::SaveCompletionProgress() {
  if (saveCompletionProgress) saveCompletionProgress();
}

void LessonCompletionHooks::TryUnlockNextMapLevel() {
  if (tryUnlockNextMapLevel) tryUnlockNextMapLevel();
}

bool LessonCompletionHooks::ShowResultPopup() { return showResultPopup && showResultPopup(); }

void LessonCompletionHooks::ReturnToLevelMap() {
  if (returnToLevelMap) {
    returnToLevelMap();
    return;
  }
  MathGameCompletion::ReturnToLevelMap();
}

void LessonCompletionHooks::Reset() {
  saveCompletionProgress = {};
  tryUnlockNextMapLevel = {};
  showResultPopup = {};
  returnToLevelMap = {};
  MathGameCompletion::ClearLastResult();
}

}  // namespace MathGame::Core
