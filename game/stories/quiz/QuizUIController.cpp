/*
 * Takes a question from the manager's quiz start to its verdict on screen. ShowQuiz fills the
 * panel, builds the option buttons and stops game time; a click reaches OnOptionSelected, which
 * has the manager judge the answer, shows the verdict and starts CloseRoutine. That routine closes
 * the panel or shows the question queued meanwhile. isAnswering_ lets one answer through, closing_
 * sends new starts to the queue, and a late picture is used only while currentQuestion_ is still
 * the object that asked for it.
 */
#include "game/stories/quiz/QuizUIController.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "game/frame/configs/AddressableManager.h"
#include "game/frame/configs/PreloadManager.h"
#include "game/frame/text/LanguageManager.h"

namespace ViveradovUdiri::UI {
namespace {

// The verdict before the explanation, in the language of the question file.
const char* Verdict(bool right) {
  const std::string& language = game::frame::LanguageManager::chosenLanguage;
  if (language == "_ch" || language == "_tch") return right ? "回答正确! " : "回答错误! ";
  return right ? "Right! " : "Not quite! ";
}

}  // namespace

void QuizUIController::Start() {
  // The manager has to exist by now, as the panel subscribes only here.
  if (auto* mgr = Core::KnowledgeManager::Instance()) {
    startListener_ = mgr->OnQuizStart.Add(
        this, [this](Core::QuestionPtr q, int req) { ShowQuiz(std::move(q), req); });
    subscribed_ = true;
  }
  game::frame::LanguageManager::LanguageChanged.Add(this, [this] { SayAgain(); });
  if (auto* root = panelRoot.Get()) root->SetActive(false);
}

void QuizUIController::OnDestroy() {
  // Without a subscription startListener_ holds no real listener id, so there is nothing to
  // remove.
  if (auto* mgr = Core::KnowledgeManager::Instance(); mgr && subscribed_)
    mgr->OnQuizStart.Remove(startListener_);
}

void QuizUIController::ShowQuiz(Core::QuestionPtr question, int requestId) {
  if (!question) return;
  // There is one slot, and a later call replaces what waits in it. Through the manager only one
  // start can wait, since it refuses others while that question is open.
  if (closing_) {
    queuedQuestion_ = std::move(question);
    queuedRequest_ = requestId;
    return;
  }
  currentQuestion_ = std::move(question);
  currentRequest_ = requestId;
  isAnswering_ = true;
  if (auto* root = panelRoot.Get()) root->SetActive(true);
  if (auto* t = feedbackText.Get()) t->SetText("");
  if (auto* o = correctFeedbackObj.Get()) o->SetActive(false);
  if (auto* o = wrongFeedbackObj.Get()) o->SetActive(false);
  ShowTexts();
  ShowQuestionImage();
  ClearOptions();
  for (const auto& [key, text] : currentQuestion_->Options) CreateOptionButton(key, text);
  // Stays at 0 through the verdict as well, until CloseRoutine sets it back.
  engine::Time::SetTimeScale(0);
}

void QuizUIController::ShowTexts() {
  if (auto* t = titleText.Get()) t->SetText(currentQuestion_->Title);
  if (auto* t = questionText.Get()) t->SetText(currentQuestion_->Text);
}

void QuizUIController::ShowVerdict() {
  if (auto* t = feedbackText.Get())
    t->SetText(std::string(Verdict(lastVerdict_)) + currentQuestion_->Explanation);
}

// Option buttons are found by the name "Option_" plus key and only relabelled, so their click
// listeners and any verdict object on show stay as they are.
void QuizUIController::SayAgain() {
  auto* mgr = Core::KnowledgeManager::Instance();
  auto* root = panelRoot.Get();
  // currentQuestion_ stays set after the panel closes, so the active flag is what tells an open
  // question from an old one.
  if (!mgr || !currentQuestion_ || !root || !root->activeSelf()) return;
  // The same question (same id, same answer) from the new language's file,
  // which the manager has loaded by now.
  Core::QuestionPtr said = mgr->FindQuestion(currentQuestion_->Id);
  if (!said || said == currentQuestion_) return;
  currentQuestion_ = std::move(said);
  ShowTexts();
  if (auto* container = optionsContainer.Get())
    for (const auto& [key, text] : currentQuestion_->Options)
      if (auto* option = container->Find("Option_" + key))
        if (auto* label = option->gameObject()->GetComponentInChildren<engine::ui::Text>(true))
          label->SetText(key + ". " + text);
  // On an open panel, no longer answering means the verdict is showing, so it is worded again from
  // lastVerdict_.
  if (!isAnswering_) ShowVerdict();
}

void QuizUIController::ShowQuestionImage() {
  auto* img = questionImage.Get();
  if (!img) return;
  const std::string& path = currentQuestion_->ImagePath;
  img->SetSprite(nullptr);  // never the previous question's picture
  img->gameObject()->SetActive(!path.empty());
  if (path.empty()) return;
  // The name goes through the catalogue's key rule: it is never a file path.
  std::string key = game::frame::PreloadManager::NormalizeAddressableKey(path);
  if (key.empty()) return HideQuestionImage(currentQuestion_, "no catalogue key: " + path);
  // A preloaded picture is set at once; otherwise the element stays empty until the load ends.
  if (auto tex = game::frame::PreloadManager::Instance().Get<engine::TextureAsset>(key))
    return img->SetSprite(MakeSprite(*tex));
  // The load may outlast the panel, so the callbacks look it up through a Ref. Holding the
  // question as a shared pointer keeps its address from being reused, which makes the identity
  // check reliable.
  engine::Ref<QuizUIController> self = this;
  Core::QuestionPtr asked = currentQuestion_;
  game::frame::AddressableManager::Instance().LoadAssetAsync<engine::TextureAsset>(
      key,
      [self, asked](std::shared_ptr<const engine::TextureAsset> tex) {
        auto* panel = self.Get();
        auto* image = panel ? panel->questionImage.Get() : nullptr;
        if (image && tex && panel->currentQuestion_ == asked) image->SetSprite(MakeSprite(*tex));
      },
      [self, asked](const std::string& error) {
        if (auto* panel = self.Get()) panel->HideQuestionImage(asked, error);
      });
}

// The warning is logged in any case, but a late failure must not hide the picture of a question
// that has since taken over.
void QuizUIController::HideQuestionImage(const Core::QuestionPtr& asked, const std::string& why) {
  engine::Log::Warning("[QuizUIController] 题目图片无法显示: " + why);
  if (auto* img = questionImage.Get(); img && currentQuestion_ == asked) img->gameObject()->SetActive(false);
}

std::shared_ptr<engine::Sprite> QuizUIController::MakeSprite(const engine::TextureAsset& asset) {
  const auto& data = asset.texture;
  auto texture = engine::Texture2D::Create(data.width, data.height, data.rgba, asset.name);
  return engine::Sprite::Create(texture, {0, 0, float(data.width), float(data.height)});
}

void QuizUIController::ClearOptions() {
  auto* container = optionsContainer.Get();
  if (!container) return;
  // Counting down keeps the remaining indices valid even if a child leaves the container at once.
  for (int i = container->childCount() - 1; i >= 0; --i)
    engine::Destroy(container->GetChild(i)->gameObject());
}

void QuizUIController::CreateOptionButton(const std::string& key, const std::string& text) {
  auto* prefab = optionButtonPrefab.Get();
  auto* container = optionsContainer.Get();
  if (!prefab || !container) return;
  engine::GameObject* copy = engine::Instantiate(prefab, container);
  // SayAgain finds the button by this name.
  copy->SetName("Option_" + key);
  // The copy is switched on because the template may be inactive.
  copy->SetActive(true);
  if (auto* label = copy->GetComponentInChildren<engine::ui::Text>(true))
    label->SetText(key + ". " + text);
  // The key is captured by value, because the parameter refers to text owned by a question that
  // may be released before the click.
  if (auto* button = copy->GetComponent<engine::ui::Button>())
    button->onClick.AddListener([this, key] { OnOptionSelected(key); });
}

void QuizUIController::OnOptionSelected(const std::string& key) {
  if (!isAnswering_) return;  // only the first answer counts
  isAnswering_ = false;
  // Without a manager the answer shows as wrong.
  bool right = false;
  if (auto* mgr = Core::KnowledgeManager::Instance())
    right = mgr->CheckAnswer(currentQuestion_, key, currentRequest_);
  if (auto* o = right ? correctFeedbackObj.Get() : wrongFeedbackObj.Get()) o->SetActive(true);
  lastVerdict_ = right;
  ShowVerdict();
  StartRoutine(CloseRoutine(right ? 1.5 : 2.5));
}

engine::Routine QuizUIController::CloseRoutine(double delay) {
  closing_ = true;
  co_await engine::WaitForSecondsRealtime{delay};  // the game stands at time scale 0
  // Cleared before ShowQuiz, which would otherwise queue the waiting question again instead of
  // showing it.
  closing_ = false;
  if (queuedQuestion_) {
    ShowQuiz(std::move(queuedQuestion_), queuedRequest_);
    queuedQuestion_ = nullptr;
    // Leaves the panel open and time at 0 for the question just shown.
    co_return;
  }
  if (auto* root = panelRoot.Get()) root->SetActive(false);
  // Time returns to 1 whatever the scale was before the quiz, even 0.5.
  engine::Time::SetTimeScale(1);
}

}  // namespace ViveradovUdiri::UI
