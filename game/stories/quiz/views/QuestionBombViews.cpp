/*
 * Puts the quiz's values on screen through two helpers that skip missing parts: Show for labels
 * and Bind for buttons. Start on the manager pushes fixed sample values into whichever views are
 * connected; it does not touch the input buttons.
 */
#include "game/stories/quiz/views/QuestionBombViews.h"

namespace game::stories::quiz {
namespace {

void Show(const engine::Ref<engine::ui::Text>& label, const std::string& text) {
  if (auto* t = label.Get()) t->SetText(text);
}

// Replaces the listeners added from code, so binding twice runs just the latest action. A null
// action leaves the button with none of them.
void Bind(const engine::Ref<engine::ui::Button>& button, std::function<void()> action) {
  auto* b = button.Get();
  if (!b) return;
  b->onClick.RemoveAllListeners();
  if (action) b->onClick.AddListener(std::move(action));
}

}  // namespace

void QuestionBombTopBar::SetScore(int score) { Show(scoreText, "分数: " + std::to_string(score)); }

void QuestionBombTopBar::SetProgress(float value) {
  if (auto* s = progressBar.Get()) s->SetValue(value);
}

void QuestionBombLives::SetLives(int lives) { Show(livesText, "x" + std::to_string(lives)); }

void QuestionBombTimer::SetTime(int seconds) { Show(timeText, std::to_string(seconds)); }

void QuestionBombQuestion::SetQuestion(const std::string& text) { Show(questionText, text); }

void QuestionBombInput::SetupButtons(std::function<void()> onCorrect, std::function<void()> onWrong) {
  // Each button is bound on its own, so one may be missing while the other still works.
  Bind(correctButton, std::move(onCorrect));
  Bind(wrongButton, std::move(onWrong));
}

void QuestionBombGameManager::Start() {
  if (auto* v = topBar.Get()) {
    v->SetScore(295);
    v->SetProgress(0.3f);
  }
  if (auto* v = livesDisplay.Get()) v->SetLives(1);
  if (auto* v = timerDisplay.Get()) v->SetTime(9);
  if (auto* v = questionDisplay.Get()) v->SetQuestion("19-9=10");
}

}  // namespace game::stories::quiz
