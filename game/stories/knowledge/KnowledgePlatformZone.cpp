/*
 * Turns the player's contacts into a puzzle: entering the trigger draws a question and hands its
 * options to the platforms together with the zone, and a step on a platform comes back here to be
 * judged by the knowledge manager. puzzleActive guards both ways in: while it is set a contact
 * starts nothing, and while it is clear a step is not judged. Start must run before the first
 * contact, or a list left unset has no platforms to carry the options.
 */
#include "game/stories/knowledge/KnowledgePlatformZone.h"

#include "engine/core/Log.h"
#include "game/frame/text/LanguageManager.h"
#include "game/stories/knowledge/KnowledgeContact.h"

namespace ViveradovUdiri::Platforming {

void KnowledgePlatformZone::Start() {
  game::frame::LanguageManager::LanguageChanged.Add(this, [this] { SayAgain(); });
  bool any = false;
  // One live entry is enough to keep the list as it was set; an empty list, or one of dead
  // references only, is replaced.
  for (auto& p : platforms) any = any || p.Get();
  if (any) return;
  platforms.clear();
  for (AnswerPlatform* p : gameObject()->GetComponentsInChildren<AnswerPlatform>(false))
    platforms.emplace_back(p);
}

void KnowledgePlatformZone::OnTriggerEnter2D(engine::Collider2D& other) {
  if (!puzzleActive && IsPlayerContact(other)) StartPuzzle();
}

void KnowledgePlatformZone::StartPuzzle() {
  auto* mgr = Core::KnowledgeManager::Instance();
  Core::QuestionPtr q = mgr ? mgr->GetRandomQuestion(quizTag) : nullptr;
  if (!q) {
    engine::Log::Warning("PlatformZone: no question for '" + quizTag + "'");
    return;
  }
  currentQuestion = q;
  puzzleActive = true;
  ShowTexts();
  // Platform i carries option i. With four platforms and three options, index 3 is hidden; options
  // beyond the last platform are not shown.
  for (std::size_t i = 0; i < platforms.size(); ++i) {
    AnswerPlatform* p = platforms[i].Get();
    if (!p) continue;
    bool shown = i < q->Options.size();
    if (shown) p->Setup(q->Options[i].first, q->Options[i].second, this);
    p->gameObject()->SetActive(shown);
  }
}

void KnowledgePlatformZone::ShowTexts() {
  if (auto* label = questionDisplay.Get()) label->text = currentQuestion->Text;
}

void KnowledgePlatformZone::SayAgain() {
  auto* mgr = Core::KnowledgeManager::Instance();
  if (!puzzleActive || !currentQuestion || !mgr) return;
  Core::QuestionPtr said = mgr->FindQuestion(currentQuestion->Id);
  // No such question in the new language, or the very same object: the texts on show stay.
  if (!said || said == currentQuestion) return;
  currentQuestion = std::move(said);
  ShowTexts();
  // Only the labels: a platform that gave way stays down.
  for (std::size_t i = 0; i < platforms.size() && i < currentQuestion->Options.size(); ++i)
    if (AnswerPlatform* p = platforms[i].Get())
      if (auto* label = p->optionDisplay.Get())
        label->text = currentQuestion->Options[i].first + ". " + currentQuestion->Options[i].second;
}

void KnowledgePlatformZone::OnPlayerStepOnPlatform(AnswerPlatform* platform) {
  auto* mgr = Core::KnowledgeManager::Instance();
  if (!puzzleActive || !currentQuestion || !platform || !mgr) return;
  // A verdict of its own: objects waiting on the panel act only on theirs.
  bool right = mgr->CheckAnswer(currentQuestion, platform->assignedOptionKey,
                                Core::KnowledgeManager::NewRequestId());
  if (!right) {
    engine::Log::Info("PlatformZone: Wrong path!");
    platform->Collapse();
    return;
  }
  engine::Log::Info("PlatformZone: Correct path!");
  platform->HighlightCorrect();
  puzzleActive = false;
}

}  // namespace ViveradovUdiri::Platforming
