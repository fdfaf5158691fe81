/*
 * Chooses on each shot between firing and asking. Without stars, or without a MyManager,
 * ShootStart opens a quiz whose verdict comes back to HandleReloadResult, and isReloading keeps
 * further shots from asking meanwhile.
 */
#include "game/stories/knowledge/KnowledgeShooter.h"

#include "engine/core/Log.h"
#include "game/sidegames/platformer/state/MyManager.h"
#include "game/stories/quiz/KnowledgeManager.h"

namespace ViveradovUdiri::Combat {

using Core::KnowledgeManager;
using game::sidegames::platformer::state::KnightWallet;
using game::sidegames::platformer::state::MyManager;

void KnowledgeShooter::ShootStart() {
  MyManager* my = MyManager::Instance();
  if (my && KnightWallet::Stars() > 0) return CharacterShoot::ShootStart();
  if (!isReloading) TriggerReloadQuiz();
}

void KnowledgeShooter::TriggerReloadQuiz() {
  if (!KnowledgeManager::Instance()) return;
  // Set before Ask, because the verdict may arrive inside that call; set afterwards, it would
  // overwrite the handler's false and stay on.
  isReloading = true;
  engine::Log::Info("KnowledgeShooter: Out of ammo! Starting Quiz...");
  // Nothing asked: the next shot asks again rather than waiting for good.
  if (!request_.Ask(this, reloadQuizTag, [this](bool ok) { HandleReloadResult(ok); }))
    isReloading = false;
}

void KnowledgeShooter::HandleReloadResult(bool isCorrect) {
  request_.Cancel();
  isReloading = false;
  if (!isCorrect) {
    engine::Log::Info("KnowledgeShooter: Reload failed.");
    return;
  }
  engine::Log::Info("KnowledgeShooter: Reload success! +" + std::to_string(reloadAmount));
  if (MyManager* my = MyManager::Instance()) my->ReloadStars(reloadAmount);
}

}  // namespace ViveradovUdiri::Combat
