/*
 * Ties one question to one callback by a number: the listener hears the manager's verdicts and
 * passes on only the one with its own id.
 */
#include "game/stories/knowledge/QuizRequest.h"

#include "game/stories/quiz/KnowledgeManager.h"

namespace ViveradovUdiri {

using Core::KnowledgeManager;

bool QuizRequest::Ask(const engine::Object* owner, const std::string& tag,
                      std::function<void(bool)> onVerdict) {
  auto* mgr = KnowledgeManager::Instance();
  if (!mgr) return false;
  Cancel();
  int id = KnowledgeManager::NewRequestId();
  id_ = id;
  listener_ = mgr->OnQuizResult.Add(owner, [this, id, onVerdict](bool ok, int req) {
    if (req != id) return;
    // Cancelled before the callback runs, so a new Ask made from onVerdict is not cancelled along
    // with the old one.
    Cancel();
    onVerdict(ok);
  });
  // The verdict may come at once (a question without options): then it is over.
  if (mgr->StartQuiz(tag, id) != 0 || id_ != id) return true;
  Cancel();
  return false;
}

void QuizRequest::Cancel() {
  if (id_ == 0) return;
  id_ = 0;
  if (auto* mgr = KnowledgeManager::Instance()) mgr->OnQuizResult.Remove(listener_);
}

}  // namespace ViveradovUdiri
