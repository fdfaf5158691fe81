/*
 * Turns a player's contact into a question and passes its verdict to the derived object's two
 * hooks.
 */
#include "game/stories/knowledge/KnowledgeInteractable.h"

#include "game/stories/knowledge/KnowledgeContact.h"

namespace ViveradovUdiri::Interaction {

void KnowledgeInteractable::OnTriggerEnter2D(engine::Collider2D& other) {
  if ((isInteracted && oneTimeOnly) || !IsPlayerContact(other)) return;
  if (waiting()) return;  // the open question answers this contact too
  StartInteraction();
}

void KnowledgeInteractable::StartInteraction() {
  // The callback holds a bare this, which is why OnDestroy has to cancel a request still open.
  request_.Ask(this, quizTag, [this](bool ok) { HandleQuizResult(ok); });
}

void KnowledgeInteractable::HandleQuizResult(bool isCorrect) {
  request_.Cancel();
  if (!isCorrect) return OnWrongAnswer();
  OnCorrectAnswer();
  isInteracted = true;
}

}  // namespace ViveradovUdiri::Interaction
