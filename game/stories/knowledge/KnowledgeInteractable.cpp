#include "game/stories/knowledge/KnowledgeInteractable.h"

#include "game/stories/knowledge/KnowledgeContact.h"
#include "game/stories/quiz/KnowledgeManager.h"

namespace ViveradovUdiri::Interaction {

using Core::KnowledgeManager;

void KnowledgeInteractable::OnTriggerEnter2D(engine::Collider2D& other) {
  if ((isInteracted && oneTimeOnly) || !IsPlayerContact(other)) return;
  if (waiting()) return;  // the open question answers this contact too
  StartInteraction();
}

void KnowledgeInteractable::StartInteraction() {
  auto* mgr = KnowledgeManager::Instance();
  if (!mgr) return;
  int id = KnowledgeManager::NewRequestId();
  request_ = id;
  listener_ = mgr->OnQuizResult.Add(this, [this, id](bool ok, int req) {
    if (req == id) HandleQuizResult(ok);
  });
  // Nothing asked (no question, or another one open): ready for the next contact.
  if (mgr->StartQuiz(quizTag, id) == 0 && request_ == id) Unsubscribe();
}

void KnowledgeInteractable::HandleQuizResult(bool isCorrect) {
  Unsubscribe();
  if (!isCorrect) return OnWrongAnswer();
  OnCorrectAnswer();
  isInteracted = true;
}

void KnowledgeInteractable::Unsubscribe() {
  if (auto* mgr = KnowledgeManager::Instance(); mgr && request_ != 0)
    mgr->OnQuizResult.Remove(listener_);
  request_ = 0;
}

void KnowledgeInteractable::OnDestroy() { Unsubscribe(); }

}  // namespace ViveradovUdiri::Interaction
