/*
 * Passes the end-of-lesson steps on; with no popup installed the answer is false, which lets the
 * caller show its own.
 */
#include "game/lessons/core/LessonCompletionHooks.h"

namespace MathGame::Core {

bool LessonCompletionHooks::ShowResultPopup(const MathGameCompletion::Result& result) {
  return showResultPopup && showResultPopup(result);
}

void LessonCompletionHooks::ReturnToLevelMap() { MathGameCompletion::ReturnToLevelMap(); }

void LessonCompletionHooks::Reset() {
  showResultPopup = {};
}

}  // namespace MathGame::Core
