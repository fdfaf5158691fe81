#include "game/stories/knowledge/KnowledgeShooter.h"

#include "engine/core/Log.h"
#include "game/sidegames/platformer/MyManager.h"
#include "game/stories/quiz/KnowledgeManager.h"

namespace ViveradovUdiri::Combat {

using Core::KnowledgeManager;
using game::sidegames::platformer::MyManager;

void KnowledgeShooter::ShootStart() {
  MyManager* my = MyManager::Instance();
  if (my && my->shuriken > 0) return CharacterShoot::ShootStart();
  if (!isReloading) TriggerReloadQuiz();
}

void KnowledgeShooter::TriggerReloadQuiz() {
  auto* mgr = KnowledgeManager::Instance();
  if (!mgr) return;
  isReloading = true;
  engine::Log::Info("KnowledgeShooter: Out of ammo! Starting Quiz...");
  int id = KnowledgeManager::NewRequestId();
  request_ = id;
  listener_ = mgr->OnQuizResult.Add(this, [this, id](bool ok, int req) {
    if (req == id) HandleReloadResult(ok);
  });
  // Nothing asked: the next shot asks again rather than waiting for good.
  if (mgr->StartQuiz(reloadQuizTag, id) == 0 && request_ == id) {
    Unsubscribe();
    isReloading = false;
  }
}

void KnowledgeShooter::HandleReloadResult(bool isCorrect) {
  Unsubscribe();
  isReloading = false;
  if (!isCorrect) {
    engine::Log::Info("KnowledgeShooter: Reload failed.");
    return;
  }
  engine::Log::Info("KnowledgeShooter: Reload success! +" + std::to_string(reloadAmount));
  if (MyManager* my = MyManager::Instance()) my->SetItemValue(1, reloadAmount, 0, 0);
}

void KnowledgeShooter::Unsubscribe() {
  if (auto* mgr = KnowledgeManager::Instance(); mgr && request_ != 0)
    mgr->OnQuizResult.Remove(listener_);
  request_ = 0;
}

void KnowledgeShooter::OnDestroy() { Unsubscribe(); }

}  // namespace ViveradovUdiri::Combat
