#pragma once
// The panel that asks a knowledge question: opens on the manager's quiz start,
// one button per option, the game standing still (time scale 0) until the
// first answer's verdict has shown for 1.5 s / 2.5 s of real time. A change
// of language says the open question (and its verdict) again in that language.
//
//   auto* panel = canvas->AddComponent<QuizUIController>();
//   panel->panelRoot = root; panel->optionsContainer = list; panel->optionButtonPrefab = button;
//   KnowledgeManager::Instance()->StartQuiz("math");   // the panel opens
#include <memory>
#include <string>

#include "engine/assets/CatalogTypes.h"
#include "engine/render/Sprite.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/stories/quiz/KnowledgeManager.h"

namespace ViveradovUdiri::UI {

class QuizUIController : public engine::Behaviour<QuizUIController> {
 public:
  engine::Ref<engine::GameObject> panelRoot;
  engine::Ref<engine::ui::Text> titleText;
  engine::Ref<engine::ui::Text> questionText;
  engine::Ref<engine::ui::Image> questionImage;
  engine::Ref<engine::Transform> optionsContainer;
  engine::Ref<engine::GameObject> optionButtonPrefab;
  engine::Ref<engine::ui::Text> feedbackText;
  engine::Ref<engine::GameObject> correctFeedbackObj;
  engine::Ref<engine::GameObject> wrongFeedbackObj;

  void Start() override;
  void OnDestroy() override;

  void ShowQuiz(Core::QuestionPtr question, int requestId);
  void OnOptionSelected(const std::string& key);
  void ClearOptions();
  void CreateOptionButton(const std::string& key, const std::string& text);
  engine::Routine CloseRoutine(double delay);

  const Core::QuestionPtr& currentQuestion() const { return currentQuestion_; }
  bool isAnswering() const { return isAnswering_; }

 private:
  // The question's picture, named by a catalogue key or a "/StageResources/"
  // path; one that cannot be shown hides the element, with a warning.
  void ShowQuestionImage();
  void ShowTexts();
  void ShowVerdict();
  void SayAgain();
  void HideQuestionImage(const Core::QuestionPtr& asked, const std::string& why);
  static std::shared_ptr<engine::Sprite> MakeSprite(const engine::TextureAsset& asset);
  Core::QuestionPtr currentQuestion_;
  int currentRequest_ = 0;
  bool isAnswering_ = false;
  bool lastVerdict_ = false;
  // A start that came while a verdict showed waits for that verdict's close,
  // which would otherwise hide it unanswered.
  bool closing_ = false;
  Core::QuestionPtr queuedQuestion_;
  int queuedRequest_ = 0;
  engine::Event<Core::QuestionPtr, int>::Id startListener_ = 0;
  bool subscribed_ = false;
};

}  // namespace ViveradovUdiri::UI
