#pragma once
// The question-bomb quiz's head-up display: top bar, lives, countdown,
// question and the right/wrong buttons. Each element comes with the scene
// and may be missing; a setter with nothing to set does nothing.
//
//   topBar->SetScore(295);   // "分数: 295"
//   input->SetupButtons([] { Right(); }, [] { Wrong(); });
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"  // Slider.h needs it first
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace game::stories::quiz {

class QuestionBombTopBar : public engine::Behaviour<QuestionBombTopBar> {
 public:
  engine::Ref<engine::ui::Button> backButton, pauseButton;
  engine::Ref<engine::ui::Text> scoreText;
  engine::Ref<engine::ui::Slider> progressBar;

  void SetScore(int score);
  void SetProgress(float value);
};

class QuestionBombLives : public engine::Behaviour<QuestionBombLives> {
 public:
  engine::Ref<engine::ui::Image> heartIcon;
  engine::Ref<engine::ui::Text> livesText;

  void SetLives(int lives);
};

class QuestionBombTimer : public engine::Behaviour<QuestionBombTimer> {
 public:
  engine::Ref<engine::ui::Image> flameIcon;
  engine::Ref<engine::ui::Text> timeText;

  void SetTime(int seconds);
};

class QuestionBombQuestion : public engine::Behaviour<QuestionBombQuestion> {
 public:
  engine::Ref<engine::ui::Image> bombImage;
  engine::Ref<engine::ui::Text> questionText;

  void SetQuestion(const std::string& text);
};

class QuestionBombInput : public engine::Behaviour<QuestionBombInput> {
 public:
  engine::Ref<engine::ui::Button> correctButton, wrongButton;

  // Code's earlier bindings go; the scene's own stay.
  void SetupButtons(std::function<void()> onCorrect, std::function<void()> onWrong);
};

// Fills the views with sample values when the scene starts.
class QuestionBombGameManager : public engine::Behaviour<QuestionBombGameManager> {
 public:
  engine::Ref<QuestionBombTopBar> topBar;
  engine::Ref<QuestionBombLives> livesDisplay;
  engine::Ref<QuestionBombTimer> timerDisplay;
  engine::Ref<QuestionBombQuestion> questionDisplay;
  engine::Ref<QuestionBombInput> inputDisplay;

  void Start() override;
};

}  // namespace game::stories::quiz
